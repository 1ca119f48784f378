#pragma once
// The base of controls the pointer can press: interactable (also through canvas groups), and a
// visual state (normal, highlighted, pressed, selected, disabled) shown as a colour tint of the
// target graphic or as a scale of the control.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/ui/EventHandlers.h"

namespace Platform::UI {

class Graphic;

enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3, Scale = 4 };
enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    void VisitFields(FieldVisitor& v);
};

struct ScaleBlock {
    float normalScale = 1.0f;
    float highlightedScale = 1.0f;
    float pressedScale = 0.95f;
    float selectedScale = 1.0f;
    float disabledScale = 1.0f;
    void VisitFields(FieldVisitor& v);
};

class Selectable : public Platform::Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    ScaleBlock scales;
    Platform::Handle<Graphic> targetGraphic;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return _pointerDown && _pointerInside; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // follows canvas groups turning interaction off and on
    void VisitFields(FieldVisitor& v) override;

protected:
    void ApplyState(bool instant);

private:
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
    bool _baseScaleKnown = false;
    Vector3 _baseScale{1, 1, 1};
    SelectionState _shown = SelectionState::Normal;
};

}  // namespace Platform::UI
