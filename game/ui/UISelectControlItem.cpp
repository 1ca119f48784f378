/*
 * Keeps one entry of the control choice in step with the current setting. A tap writes the entry's
 * scheme to ControlSettings and draws nothing itself; the changed event then makes each listening
 * entry compare the current scheme with its own. The old entry so loses its mark and the new one
 * gains it without either knowing the other.
 */
#include "game/ui/UISelectControlItem.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(UISelectControlItem);

void UISelectControlItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_tglCheck", _tglCheck).Field("_bgSelected", _bgSelected);
    v.Enum(
        "_controlType", _controlType,
        {{"JoyStick", ControlType::JoyStick}, {"TapMove", ControlType::TapMove}, {"Mix", ControlType::Mix}});
    v.Field("_button", _button);
}

void UISelectControlItem::Awake() {
    if (auto* b = _button.Get()) b->onClick.AddListener({this, &UISelectControlItem::OnClick});
    ControlSettings::Changed().AddListener({this, &UISelectControlItem::OnControlTypeChanged});
    _listening = true;
    // The event reports later changes, so the first state has to be drawn here.
    UpdateToggleCheck();
}

void UISelectControlItem::OnDestroy() {
    // The event does not belong to this entry, so a listener left behind would call into a
    // destroyed object. The flag skips the removal when Awake never added it.
    if (_listening)
        ControlSettings::Changed().RemoveListener({this, &UISelectControlItem::OnControlTypeChanged});
    _listening = false;
}

void UISelectControlItem::OnClick() {
    // Every entry (this one included) redraws from the changed event.
    ControlSettings::Set(_controlType);
}

void UISelectControlItem::UpdateToggleCheck() {
    _marked = ControlSettings::Current() == _controlType;
    if (auto* t = _tglCheck.Get()) _marked ? t->Show() : t->Hide();
    if (auto* bg = _bgSelected.Get()) bg->SetActive(_marked);
}

}  // namespace Game::UI
