#pragma once
// One entry of the control-type list: shows its tick and highlight while its scheme is the current
// one, and makes it current when tapped.
#include "game/ui/ControlType.h"
#include "kit/ui/ZoToggle.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"

namespace Game::UI {

class UISelectControlItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void OnClick();
    void UpdateToggleCheck();
    bool IsMarked() const { return _marked; }
    ControlType Type() const { return _controlType; }

private:
    void OnControlTypeChanged(ControlType) { UpdateToggleCheck(); }

    Platform::Handle<ZoToggle> _tglCheck;
    Platform::Handle<Platform::GameObject> _bgSelected;
    ControlType _controlType = ControlType::JoyStick;
    Platform::Handle<Platform::UI::Button> _button;
    bool _marked = false;
    bool _listening = false;
};

}  // namespace Game::UI
