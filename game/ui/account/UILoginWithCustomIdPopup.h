#pragma once
// Sign-in with a typed custom id: a developer tool, built only into developer builds. Release
// builds sign in by custom id with the device's own random id and never offer this popup.
#ifdef MOORVALE_DEVELOPER_BUILD
#include "game/ui/account/UILoginPopupBase.h"
#include "platform/ui/InputField.h"

namespace Game::Account {

class UILoginWithCustomIdPopup : public UILoginPopupBase {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    Platform::UI::InputField* Input() const { return _inputCustomId.Get(); }

protected:
    void OnShown() override;
    Platform::Async::Task<LoginStatus> Login() override;

private:
    Platform::Handle<Platform::UI::InputField> _inputCustomId;
};

}  // namespace Game::Account
#endif
