#pragma once
// The mailbox's list: the live mails, not yet done first and then newest first, in a recycling
// list; the empty view when there are none.
#include <string>
#include <vector>

#include "game/core/records/MailModel.h"
#include "kit/ui/ZoToggle.h"
#include "platform/ui/RecyclingListView.h"

namespace Game::Progression {

class UIMailboxPopup;
class UIMailItem;

class UIMailContent : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Setup(UIMailboxPopup* controller);
    // A before b in the list: a mail not yet done before a done one, then the later start first.
    static bool SortLstMailsByDescendingOrder(const Orl::MailModel& a, const Orl::MailModel& b);

    const std::vector<Orl::MailModel>& Mails() const { return _lstMails; }
    bool NoMailShown() const;
    bool ListShown() const;
    // The rows in sight, in list order.
    std::vector<UIMailItem*> ShownRows() const;
    Platform::UI::RecyclingListView* ListView() const { return _mailListView.Get(); }

private:
    Platform::GameObject* OnGetItemByIndex(int index, Platform::GameObject* row);

    Platform::Handle<Platform::UI::RecyclingListView> _mailListView;
    std::string _mailItemTemplate = "MailItem";
    Platform::Handle<Game::UI::ZoToggle> _tglScrollView;
    Platform::Handle<Game::UI::ZoToggle> _tglNoMail;
    Platform::Handle<UIMailboxPopup> _controller;
    std::vector<Orl::MailModel> _lstMails;
    bool _isInit = false;
};

}  // namespace Game::Progression
