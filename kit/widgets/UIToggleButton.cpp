#include "kit/widgets/UIToggleButton.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UIToggleButton);

void UIToggleButton::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_toggle", _toggle).Field("_interaction", _interaction);
}

void UIToggleButton::OnButtonClick() {
    if (!_interaction) return;
    auto* toggle = _toggle.Get();
    if (!toggle) return;
    toggle->SetIsOn(!toggle->isOn());
    // A toggle group may refuse to turn its last toggle off: report what the toggle really shows.
    _onClickChangeEvent.Invoke(toggle->isOn());
}

bool UIToggleButton::Value() const {
    auto* toggle = _toggle.Get();
    return toggle && toggle->isOn();
}

void UIToggleButton::SetValue(bool on) {
    if (auto* toggle = _toggle.Get()) toggle->SetIsOn(on);
}

}  // namespace Brisko::Utils
