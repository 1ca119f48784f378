/*
 * Shows one mail and carries out its claim or deletion through MailManager. Setup copies the mail
 * and activates the view, and the button handlers then work on that copy. Both actions end by
 * hiding the view and refreshing the popup, but a claim waits for the server first while a
 * deletion does not.
 */
#include "game/progression/mailbox/UIMailDetail.h"

#include <exception>

#include "game/progression/PlayerMail.h"
#include "game/progression/mailbox/MailManager.h"
#include "game/progression/mailbox/UIMailItem.h"
#include "game/progression/mailbox/UIMailboxPopup.h"
#include "kit/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIMailDetail);

void UIMailDetail::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_controller", _controller)
        .Field("_rectTimeLeft", _rectTimeLeft)
        .Field("_txtTimeLeft", _txtTimeLeft)
        .Field("_txtTitle", _txtTitle)
        .Field("_txtDescRewardMail", _txtDescRewardMail)
        .Field("_mailReward", _mailReward)
        .Field("_tglBtnDelete", _tglBtnDelete)
        .Field("_tglBtnClaim", _tglBtnClaim)
        .Field("_btnDelete", _btnDelete)
        .Field("_btnClaim", _btnClaim)
        .Field("_btnClose", _btnClose);
}

void UIMailDetail::Awake() {
    Platform::Handle<UIMailDetail> self(this);
    // Ties a button to a member function through a handle, so a click after the view is destroyed
    // does nothing. A button not assigned is skipped.
    auto bind = [&](const Platform::Handle<Platform::UI::Button>& button, void (UIMailDetail::*click)()) {
        if (auto* b = button.Get())
            b->onClick.AddListener([self, click] {
                if (auto* detail = self.Get()) (detail->*click)();
            });
    };
    bind(_btnClaim, &UIMailDetail::OnClaimMailClick);
    bind(_btnDelete, &UIMailDetail::OnDeleteMailClick);
    bind(_btnClose, &UIMailDetail::Hide);
}

void UIMailDetail::Setup(UIMailboxPopup* controller, const Orl::MailModel* mail) {
    if (controller) _controller = Platform::Handle<UIMailboxPopup>(controller);
    if (!mail) {
        Game::Log::Error("Mail Item is null");
        return;
    }
    // The copy keeps the open mail independent of the caller's object, which may change or go
    // while the view is up or a claim is running.
    _mail = *mail;
    if (auto* t = _txtTitle.Get()) t->SetText(mail->Title.value_or(""));
    if (auto* t = _txtDescRewardMail.Get()) t->SetText(mail->Desc.value_or(""));
    // The choice is made once, here; WaitClaimMail checks again at the click.
    auto* show = PlayerMail::CanClaimMail(mail) ? _tglBtnClaim.Get() : _tglBtnDelete.Get();
    if (show) show->Show();
    if (auto* rewards = _mailReward.Get()) rewards->Setup(*mail);
    if (auto* t = _txtTimeLeft.Get()) t->SetText(UIMailItem::TimeLeftText(*mail));
    gameObject()->SetActive(true);
}

void UIMailDetail::Hide() {
    gameObject()->SetActive(false);
}

bool UIMailDetail::IsShown() const {
    return gameObject()->activeSelf();
}

bool UIMailDetail::ClaimButtonShown() const {
    auto* t = _tglBtnClaim.Get();
    return t && t->gameObject()->activeSelf();
}

bool UIMailDetail::DeleteButtonShown() const {
    auto* t = _tglBtnDelete.Get();
    return t && t->gameObject()->activeSelf();
}

void UIMailDetail::OnClaimMailClick() {
    Platform::Async::Forget(WaitClaimMail());
}

Platform::Async::Task<void> UIMailDetail::WaitClaimMail() {
    // The flag turns away a second click while a claim is still waiting, so one mail is not sent
    // twice from this view.
    if (!_mail || _claiming || !PlayerMail::CanClaimMail(&*_mail)) co_return;
    auto* manager = MailManager::IsInstanceValid() ? MailManager::Instance() : nullptr;
    if (!manager) co_return;
    Platform::Handle<UIMailDetail> self(this);
    _claiming = true;
    bool threw = false;
    try {
        co_await manager->ClaimMail(_mail->MailId.value_or(""));
    } catch (const std::exception&) {
        // The manager has shown and logged it; the mail stays open to try again.
        threw = true;
    }
    // The view may have been destroyed during the await, so members are reached through the handle
    // from here on, not through this.
    auto* detail = self.Get();
    if (!detail) co_return;
    // Cleared before the check for a throw; otherwise a failed claim would leave the button
    // without effect for good.
    detail->_claiming = false;
    if (threw) co_return;
    // Only a throw keeps the view open. ClaimMail's result is not read, so a refusal closes the
    // view just as a paid claim does.
    detail->Hide();
    if (auto* popup = detail->_controller.Get()) popup->Refresh();
}

void UIMailDetail::OnDeleteMailClick() {
    // A mail without an id cannot be named to the server, so the click leaves it open.
    if (!_mail || !_mail->MailId) return;
    if (auto* manager = MailManager::IsInstanceValid() ? MailManager::Instance() : nullptr)
        Platform::Async::Forget(manager->DeleteMail(*_mail->MailId));
    Hide();
    // The refresh need not wait for the answer, because DeleteMail takes the mail out of the
    // device's copy before its await.
    if (auto* popup = _controller.Get()) popup->Refresh();
}

}  // namespace Game::Progression
