#pragma once
// One row of the mailbox list: the title, the rewards, the time left and a mark while the mail can
// be claimed; its view button opens the mail in the detail panel.
#include <optional>
#include <string>

#include "game/progression/mailbox/UIMailReward.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIMailboxPopup;

class UIMailItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Setup(UIMailboxPopup* controller, const Orl::MailModel* mail);
    void OnClickView();

    // The time left of a mail as its rows show it, from its end date and UTC now.
    static std::string TimeLeftText(const Orl::MailModel& mail);

    const std::optional<Orl::MailModel>& Mail() const { return _item; }
    bool CanClaimShown() const;
    Platform::UI::Text* Title() const { return _txtTitle.Get(); }
    Platform::UI::Text* TimeLeft() const { return _txtTimeLeft.Get(); }
    Platform::UI::Button* ViewButton() const { return _btnView.Get(); }

private:
    Platform::Handle<UIMailboxPopup> _controller;
    Platform::Handle<Platform::UI::Text> _txtTitle;
    Platform::Handle<Platform::UI::Text> _txtTimeLeft;
    Platform::Handle<Platform::UI::RectTransform> _rectTimeLeft;
    Platform::Handle<UIMailReward> _mailReward;
    Platform::Handle<Platform::GameObject> _canClaimNotice;
    Platform::Handle<Platform::UI::Button> _btnView;
    std::optional<Orl::MailModel> _item;
};

}  // namespace Game::Progression
