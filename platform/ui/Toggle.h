#pragma once
// An on/off control: a click flips it, its graphic (a check mark) shows while it is on, and in a
// toggle group turning one on turns the others off.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform::UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Shown while on, hidden while off.
    Platform::Handle<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the state changes (a group may refuse to turn the last one off).
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const;
    // Leaves the old group and joins the new one (none: no group); an on toggle turns the others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& v) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    void Join(ToggleGroup* group, bool claimOn);

    bool _isOn = true;
    Platform::Handle<ToggleGroup> _group;
    // The group this toggle is registered with right now (joined while active).
    Platform::Handle<ToggleGroup> _joined;
};

}  // namespace Platform::UI
