/*
 * Holds an on/off state and settles each change with the group the toggle has joined. The
 * configured group and the joined one are kept apart: disabling leaves the group but remembers it,
 * and enabling joins it again. The group calls back into the other toggles' setters, and the early
 * return for an unchanged state ends that exchange.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace Platform::UI {

ToggleGroup* Toggle::group() const {
    return _group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    _group = Handle<ToggleGroup>(group);
    Join(isActiveAndEnabled() ? group : nullptr, true);
}

void Toggle::Join(ToggleGroup* group, bool claimOn) {
    ToggleGroup* old = _joined.Get();
    if (old != group) {
        if (old) old->UnregisterToggle(this);
        _joined = Handle<ToggleGroup>(group);
        if (group) group->RegisterToggle(this);
    }
    if (group && claimOn && _isOn) group->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    // Written before the group is asked: a toggle going off must not count itself as on, and one
    // coming on must already be on, or the last other member would refuse to go off.
    _isOn = on;
    ToggleGroup* g = _joined.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (_isOn || (!g->allowSwitchOff && !g->AnyTogglesOn())) {
            _isOn = true;
            // Other members go off, and their callbacks run, before this toggle's own callback.
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    // The group kept the last one on: nothing changed, so nobody is told.
    if (_isOn != on) return;
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Several members that come on together are settled by the group when it starts.
    Join(_group.Get(), false);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    Join(nullptr, false);
}

void Toggle::OnDestroy() {
    // Does nothing when disabling has already left the group.
    Join(nullptr, false);
}

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("isOn", _isOn).Field("graphic", graphic).Field("group", _group);
}

REGISTER_COMPONENT(Toggle);

}  // namespace Platform::UI
