#pragma once
// A button that flips a toggle and reports the toggle's new state. While interaction is off, clicks
// are ignored (the toggle itself can still be set through Value).
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEvent.h"

namespace Brisko::Utils {

class UIToggleButton : public Platform::MonoBehaviour {
public:
    class ClickEvent : public Platform::UI::UIEvent<bool> {};

    void VisitFields(Platform::FieldVisitor& v) override;

    // Bound to the button's click.
    void OnButtonClick();

    bool Interaction() const { return _interaction; }
    void SetInteraction(bool interaction) { _interaction = interaction; }

    // The toggle's on state (false without a toggle).
    bool Value() const;
    void SetValue(bool on);

    ClickEvent& onClickChangeEvent() { return _onClickChangeEvent; }
    void SetToggle(Platform::UI::Toggle* toggle) { _toggle = toggle; }

private:
    Platform::Handle<Platform::UI::Toggle> _toggle;
    ClickEvent _onClickChangeEvent;
    bool _interaction = true;
};

}  // namespace Brisko::Utils
