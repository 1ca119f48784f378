#include "game/ui/account/UIDeleteAccountThanksPopup.h"

#include "game/account/AccountDeletion.h"
#include "game/ui/account/AccountPopupSupport.h"
#include "platform/engine/ComponentRegistry.h"

namespace Game::Account {

REGISTER_COMPONENT(UIDeleteAccountThanksPopup);

void UIDeleteAccountThanksPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
}

void UIDeleteAccountThanksPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    // Taken first: the callback runs once even if the popup is shown and hidden again.
    std::function<void()> callback;
    if (_param) callback = std::exchange(_param->Callback, nullptr);
    AccountDeletion::OnThanksHiding([] { ClosePopupIfVisible("Settings"); },
                                    [] { ClosePopupIfVisible("DeleteAccountConfirm"); }, callback);
}

}  // namespace Game::Account
