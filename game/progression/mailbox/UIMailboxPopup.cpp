/*
 * Runs the mailbox popup, from opening through the fetch to the list and the detail panel.
 * OnShowing and Refresh both start ShowView without waiting for it, and ShowView fills the list
 * once the fetch has ended, well or badly. The panels get a pointer to the popup when they are set
 * up.
 */
#include "game/progression/mailbox/UIMailboxPopup.h"

#include <exception>

#include "game/progression/mailbox/MailManager.h"
#include "kit/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIMailboxPopup);

void UIMailboxPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_tglMailLoading", _tglMailLoading)
        .Field("_mailContent", _mailContent)
        .Field("_mailDetail", _mailDetail);
}

void UIMailboxPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    Platform::Async::Forget(ShowView());
}

Platform::Async::Task<void> UIMailboxPopup::ShowView() {
    if (auto* detail = _mailDetail.Get()) detail->Hide();
    if (auto* loading = _tglMailLoading.Get()) loading->Show();
    // The popup can be destroyed while the fetch is awaited, so after co_await only the pointer
    // read back from this handle is used, not this.
    Platform::Handle<UIMailboxPopup> self(this);
    if (auto* manager = MailManager::IsInstanceValid() ? MailManager::Instance() : nullptr) {
        try {
            co_await manager->GetMails();
        } catch (const std::exception& e) {
            // The device's copy is shown instead: the loading view must not stay up.
            Game::Log::Error(std::string("[UIMailboxPopup] fetching the mail failed: ") + e.what());
        }
    }
    auto* popup = self.Get();
    if (!popup) co_return;
    if (auto* content = popup->_mailContent.Get()) content->Setup(popup);
}

void UIMailboxPopup::Refresh() {
    // ShowView hides the detail panel, so a refresh also closes the mail being read.
    Platform::Async::Forget(ShowView());
    if (auto* content = _mailContent.Get()) content->Setup(this);
}

void UIMailboxPopup::ShowMailDetail(const Orl::MailModel& mail) {
    if (auto* detail = _mailDetail.Get()) detail->Setup(this, &mail);
}

bool UIMailboxPopup::LoadingShown() const {
    auto* t = _tglMailLoading.Get();
    return t && t->gameObject()->activeSelf();
}

}  // namespace Game::Progression
