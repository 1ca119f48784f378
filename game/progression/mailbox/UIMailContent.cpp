/*
 * Fills the mailbox list from the device's mail copy, without a server call of its own. Setup
 * takes a sorted snapshot and tells the list how many rows there are; the list then calls back for
 * a row by index, and that index is looked up in the snapshot. The snapshot and the item count
 * therefore have to change together.
 */
#include "game/progression/mailbox/UIMailContent.h"

#include <algorithm>

#include "game/progression/PlayerMail.h"
#include "game/progression/mailbox/MailManager.h"
#include "game/progression/mailbox/UIMailItem.h"
#include "game/progression/mailbox/UIMailboxPopup.h"
#include "kit/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIMailContent);

void UIMailContent::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_mailListView", _mailListView)
        .Field("_mailItemTemplate", _mailItemTemplate)
        .Field("_tglScrollView", _tglScrollView)
        .Field("_tglNoMail", _tglNoMail);
}

// A done mail started at 300 and open ones started at 100 and 200 come out as 200, 100, 300. Two
// mails equal in both respects compare false either way, as the sort requires.
bool UIMailContent::SortLstMailsByDescendingOrder(const Orl::MailModel& a, const Orl::MailModel& b) {
    const bool doneA = PlayerMail::IsMailDone(a);
    const bool doneB = PlayerMail::IsMailDone(b);
    if (doneA != doneB) return !doneA;
    return PlayerMail::ParseDateSeconds(a.StartDate) > PlayerMail::ParseDateSeconds(b.StartDate);
}

void UIMailContent::Setup(UIMailboxPopup* controller) {
    if (controller) _controller = Platform::Handle<UIMailboxPopup>(controller);
    auto* list = _mailListView.Get();
    // The callbacks are bound once, however often Setup runs. Without a list the flag stays false,
    // so a later call can still bind them. They hold a handle because the list may call after this
    // component has gone.
    if (!_isInit && list) {
        Platform::Handle<UIMailContent> self(this);
        list->templateForIndex = [self](int) {
            auto* content = self.Get();
            return content ? content->_mailItemTemplate : std::string();
        };
        list->setupItem = [self](int index, Platform::GameObject* row) {
            if (auto* content = self.Get()) content->OnGetItemByIndex(index, row);
        };
        _isInit = true;
    }
    auto* mail = MailManager::Mail();
    _lstMails = mail ? mail->GetListMail(false, false) : std::vector<Orl::MailModel>{};
    // The stable sort keeps mails with equal state and start date in the order the mail copy gave
    // them, so they do not swap places between refreshes.
    std::stable_sort(_lstMails.begin(), _lstMails.end(), &SortLstMailsByDescendingOrder);
    if (_lstMails.empty()) {
        if (auto* t = _tglNoMail.Get()) t->Show();
        // The count goes to zero along with the snapshot, so no row is left pointing at an index
        // that no longer exists.
        if (list) list->SetItemCount(0);
        return;
    }
    if (auto* t = _tglScrollView.Get()) t->Show();
    if (list) {
        list->SetItemCount(static_cast<int>(_lstMails.size()));
        // The same count can stand for different mails or a new order, so rows already in sight
        // have to be filled again.
        list->Refresh();
    }
}

Platform::GameObject* UIMailContent::OnGetItemByIndex(int index, Platform::GameObject* row) {
    if (index < 0 || index >= static_cast<int>(_lstMails.size()) || !row) return nullptr;
    auto* item = row->GetComponentInChildren<UIMailItem>(true);
    if (!item) {
        Game::Log::Error("Error!!! not found mail item comp in " + std::to_string(index));
        return nullptr;
    }
    // The pointer is good only until the next Setup replaces the snapshot; the row copies the mail
    // during this call and does not keep the pointer.
    item->Setup(_controller.Get(), &_lstMails[static_cast<std::size_t>(index)]);
    return row;
}

bool UIMailContent::NoMailShown() const {
    auto* t = _tglNoMail.Get();
    return t && t->gameObject()->activeSelf();
}

bool UIMailContent::ListShown() const {
    auto* t = _tglScrollView.Get();
    return t && t->gameObject()->activeSelf();
}

std::vector<UIMailItem*> UIMailContent::ShownRows() const {
    std::vector<UIMailItem*> out;
    auto* list = _mailListView.Get();
    if (!list) return out;
    for (int index : list->ShownIndices())
        if (auto* row = list->GetShownItem(index))
            if (auto* item = row->GetComponentInChildren<UIMailItem>(true)) out.push_back(item);
    return out;
}

}  // namespace Game::Progression
