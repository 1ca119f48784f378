/*
 * Gathers the typed text and a set of interface callbacks, then hands both to AccountDeletion,
 * which runs the deletion. The callbacks are its only way back to the screen: alert, blocker,
 * closing, thanks popup and quit. The resulting task is kept so that others can follow it.
 */
#include "game/ui/account/UIDeleteAccountConfirmPopup.h"

#include "game/ui/account/AccountPopupSupport.h"
#include "game/ui/account/UIDeleteAccountThanksPopup.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Account {

REGISTER_COMPONENT(UIDeleteAccountConfirmPopup);

void UIDeleteAccountConfirmPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_txtInput", _txtInput).Field("_btnDelete", _btnDelete);
}

void UIDeleteAccountConfirmPopup::InitOnCreate() {
    UIPopupOrl::InitOnCreate();
    if (auto* b = _btnDelete.Get())
        b->onClick.AddListener({this, &UIDeleteAccountConfirmPopup::OnBtnDeleteClick});
}

void UIDeleteAccountConfirmPopup::OnBtnDeleteClick() {
    auto* owner = SignInOwner("UIDeleteAccountConfirmPopup");
    if (!owner) return;
    // Read once at the tap; a missing input field counts as empty text. The text is passed on as
    // typed, with no check here.
    const std::string typed = _txtInput.Get() ? _txtInput.Get()->text() : std::string();
    // The deletion can finish after this popup has been destroyed, so CloseConfirm holds a handle
    // that turns null instead of a raw pointer.
    const Platform::Handle<UIDeleteAccountConfirmPopup> self(this);
    DeletionView view;
    view.ErrorAlert = [](const std::string& key) {
        Dask::UI::UIManager::ShowAlertMessage(Dask::Localization::TextLocalizer::GetString(
                                                  key, Dask::Localization::LocalizationCategory::Settings),
                                              Dask::UI::AlertType::Error);
    };
    view.ShowBlocker = [] { Dask::UI::UIInputBlockingPanel::Show(true); };
    view.HideBlocker = [] { Dask::UI::UIInputBlockingPanel::Hide(); };
    view.CloseConfirm = [self] {
        if (auto* p = self.Get()) p->Hide(false);
    };
    view.ShowThanks = [](std::function<void()> callback) {
        auto param = std::make_shared<UIDeleteAccountThanksPopup::Param>();
        // The follow-up action travels in the parameter; the thanks popup runs it on hiding, not
        // when it opens.
        param->Callback = std::move(callback);
        Dask::UI::UIManager::ShowPopup("DeleteAccountThanks", param);
    };
    view.Quit = [] { QuitAfterDeletedAccount(); };
    // A later tap that finds an owner replaces this task, so a caller that waits should take its
    // own copy of the pointer.
    _lastDeletion = std::make_shared<Platform::Async::Task<DeletionOutcome>>(
        AccountDeletion::OnBtnDeleteClick(*owner, typed, std::move(view)));
}

}  // namespace Game::Account
