#pragma once
// The mailbox: the player's live mail in a list, one mail open in a detail panel, its rewards
// claimed or the mail deleted there. Opening shows the loading view while the list is fetched;
// whatever the fetch ends with, the list (or the empty view) replaces it.
#include "game/progression/mailbox/UIMailContent.h"
#include "game/progression/mailbox/UIMailDetail.h"
#include "game/ui/UIPopupOrl.h"

namespace Game::Progression {

class UIMailboxPopup : public Game::UI::UIPopupOrl {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    Platform::Async::Task<void> ShowView();
    // Fetches again (or answers from the fresh copy) and sets the list up from the device's copy
    // at once meanwhile.
    void Refresh();
    void ShowMailDetail(const Orl::MailModel& mail);

    UIMailContent* Content() const { return _mailContent.Get(); }
    UIMailDetail* Detail() const { return _mailDetail.Get(); }
    bool LoadingShown() const;

protected:
    void OnShowing() override;

private:
    Platform::Handle<Game::UI::ZoToggle> _tglMailLoading;
    Platform::Handle<UIMailContent> _mailContent;
    Platform::Handle<UIMailDetail> _mailDetail;
};

}  // namespace Game::Progression
