/*
 * Reduces pointer, selection and interactable flags to one visual state and shows it as a tint or
 * a scale. The event handlers change their flag and call ApplyState, which works the state out
 * afresh and acts only when it differs from the one shown. Update makes the same call, so changes
 * that come without an event are picked up as well. Enabling applies the state at once, and
 * disabling clears the flags and restores the resting look.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

void ColorBlock::VisitFields(FieldVisitor& v) {
    v.Field("normalColor", normalColor)
        .Field("highlightedColor", highlightedColor)
        .Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor).Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier).Field("fadeDuration", fadeDuration);
}

void ScaleBlock::VisitFields(FieldVisitor& v) {
    v.Field("normalScale", normalScale)
        .Field("highlightedScale", highlightedScale)
        .Field("pressedScale", pressedScale);
    v.Field("selectedScale", selectedScale).Field("disabledScale", disabledScale);
}

void Selectable::SetInteractable(bool v) {
    _interactable = v;
    // A press held while the control is switched off is forgotten, so it does not look pressed
    // when switched on again.
    if (!v) _pointerDown = false;
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(transform());
}

SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority. A press counts only with the pointer inside: sliding
    // out while holding falls back to Selected or Normal, and sliding back in shows Pressed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (_selected) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState(bool instant) {
    SelectionState s = currentSelectionState();
    // An instant call goes through even for the same state, because OnEnable must set the look
    // whatever was recorded before.
    if (!instant && s == _shown) return;
    _shown = s;
    if (transition == Transition::ColorTint) {
        Graphic* g = targetGraphic.Get();
        // The state is already recorded here, so a graphic assigned later is tinted at the next
        // state change or instant call.
        if (!g) return;
        Color c = s == SelectionState::Disabled      ? colors.disabledColor
                  : s == SelectionState::Pressed     ? colors.pressedColor
                  : s == SelectionState::Selected    ? colors.selectedColor
                  : s == SelectionState::Highlighted ? colors.highlightedColor
                                                     : colors.normalColor;
        g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0 : colors.fadeDuration);
    } else if (transition == Transition::Scale) {
        // The scale is read once, before the first factor is applied, and every factor multiplies
        // that base. Two presses at 0.95 therefore both give 0.95, not 0.9025 on the second. A
        // scale set elsewhere afterwards is overwritten at the next state change.
        if (!_baseScaleKnown) {
            _baseScale = transform()->localScale();
            _baseScaleKnown = true;
        }
        float f = s == SelectionState::Disabled      ? scales.disabledScale
                  : s == SelectionState::Pressed     ? scales.pressedScale
                  : s == SelectionState::Selected    ? scales.selectedScale
                  : s == SelectionState::Highlighted ? scales.highlightedScale
                                                     : scales.normalScale;
        transform()->SetLocalScale(_baseScale * f);
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Set even when the control is not interactable; currentSelectionState hides the press until
    // interaction is allowed.
    _pointerDown = true;
    ApplyState(false);
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _pointerDown = false;
    ApplyState(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyState(false);
}
void Selectable::OnSelect() {
    _selected = true;
    ApplyState(false);
}
void Selectable::OnDeselect() {
    _selected = false;
    ApplyState(false);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Clears the flags, so a press or hover from before does not reappear when the control is
    // enabled again.
    _pointerDown = _pointerInside = _selected = false;
    if (transition == Transition::Scale && _baseScaleKnown)
        transform()->SetLocalScale(_baseScale);
    else if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic.Get())
            g->CrossFadeColor(colors.normalColor * colors.colorMultiplier, 0);
    _shown = SelectionState::Normal;
}

void Selectable::Update() {
    ApplyState(false);
}

void Selectable::VisitFields(FieldVisitor& v) {
    v.Field("interactable", _interactable);
    v.Enum("transition", transition,
           {{"None", Transition::None},
            {"ColorTint", Transition::ColorTint},
            {"SpriteSwap", Transition::SpriteSwap},
            {"Animation", Transition::Animation},
            {"Scale", Transition::Scale}});
    v.Field("colors", colors).Field("scales", scales).Field("targetGraphic", targetGraphic);
}

}  // namespace Platform::UI
