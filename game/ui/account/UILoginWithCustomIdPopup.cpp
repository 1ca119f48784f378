/*
 * Lets a developer sign in under a chosen custom id: the stored id is put into the field once the
 * popup is shown, and Login reads back whatever stands there at the tap. Running the sign-in and
 * handling its status stay with the base.
 */
#include "game/ui/account/UILoginWithCustomIdPopup.h"

#ifdef MOORVALE_DEVELOPER_BUILD
#include "game/ui/account/AccountPopupSupport.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Account {

REGISTER_COMPONENT(UILoginWithCustomIdPopup);

void UILoginWithCustomIdPopup::VisitFields(Platform::FieldVisitor& v) {
    UILoginPopupBase::VisitFields(v);
    v.Field("_inputCustomId", _inputCustomId);
}

void UILoginWithCustomIdPopup::OnShown() {
    UILoginPopupBase::OnShown();
    // Runs at each showing, so text left from an earlier one is replaced by the stored id.
    if (auto* input = _inputCustomId.Get())
        input->SetText(Brisko::LocalPlayerData::LocalPlayerData::GetCustomId());
}

Platform::Async::Task<LoginStatus> UILoginWithCustomIdPopup::Login() {
    auto* input = _inputCustomId.Get();
    // A missing field reads as empty text and so ends in the same error below.
    const std::string typed = input ? input->text() : std::string();
    // An empty field is an error at once, before any call.
    if (typed.empty()) return Platform::Async::Task<LoginStatus>::FromResult(LoginStatus::Error);
    auto* owner = SignInOwner("UILoginWithCustomIdPopup");
    if (!owner) return Platform::Async::Task<LoginStatus>::FromResult(LoginStatus::Error);
    return SignInFlow::CustomIdLogin(*owner, typed);
}

}  // namespace Game::Account
#endif
