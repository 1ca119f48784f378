/*
 * Shows one mail as a row of the mailbox list and opens it in full on a click. The list reuses
 * rows, so Setup may run many times on one object, each time replacing the mail that the click
 * will hand to the popup.
 */
#include "game/progression/mailbox/UIMailItem.h"

#include <algorithm>

#include "game/core/util/OrlUtil.h"
#include "game/progression/PlayerMail.h"
#include "game/progression/mailbox/UIMailboxPopup.h"
#include "kit/core/Log.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIMailItem);

void UIMailItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_controller", _controller)
        .Field("_txtTitle", _txtTitle)
        .Field("_txtTimeLeft", _txtTimeLeft)
        .Field("_rectTimeLeft", _rectTimeLeft)
        .Field("_mailReward", _mailReward)
        .Field("_canClaimNotice", _canClaimNotice)
        .Field("_btnView", _btnView);
}

void UIMailItem::Awake() {
    Platform::Handle<UIMailItem> self(this);
    if (auto* b = _btnView.Get())
        b->onClick.AddListener([self] {
            if (auto* row = self.Get()) row->OnClickView();
        });
}

std::string UIMailItem::TimeLeftText(const Orl::MailModel& mail) {
    // An end 90 seconds ahead formats 90; one that passed 30 seconds ago gives -30, which is
    // raised to 0 so that no negative time is shown.
    const int64_t left = PlayerMail::ParseDateSeconds(mail.EndDate) - Dask::Utils::DateUtils::UtcSecondNow();
    return Orl::OrlUtil::FormatTime(std::max<int64_t>(0, left));
}

void UIMailItem::Setup(UIMailboxPopup* controller, const Orl::MailModel* mail) {
    if (controller) _controller = Platform::Handle<UIMailboxPopup>(controller);
    if (!mail) {
        Game::Log::Error("Mail Item is null");
        return;
    }
    _item = *mail;
    // A missing title is written as empty text, or the reused row would still show the previous
    // mail's.
    if (auto* t = _txtTitle.Get()) t->SetText(mail->Title.value_or(""));
    if (auto* rewards = _mailReward.Get()) rewards->Setup(*mail);
    // Set both ways for the same reason: the row may last have shown a claimable mail.
    if (auto* mark = _canClaimNotice.Get()) mark->SetActive(PlayerMail::CanClaimMail(mail));
    if (auto* t = _txtTimeLeft.Get()) t->SetText(TimeLeftText(*mail));
}

bool UIMailItem::CanClaimShown() const {
    auto* mark = _canClaimNotice.Get();
    return mark && mark->activeSelf();
}

void UIMailItem::OnClickView() {
    auto* popup = _controller.Get();
    // A row not yet given both a popup and a mail ignores the click.
    if (popup && _item) popup->ShowMailDetail(*_item);
}

}  // namespace Game::Progression
