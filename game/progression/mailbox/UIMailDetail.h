/*
 * Keeps its own copy of the mail it shows, so the click handlers need nothing from the caller once
 * Setup has run. The popup is held only to be refreshed after a claim or deletion.
 */
#pragma once
// One mail open in full: title, text, rewards and time left, with its claim button while the mail
// can be claimed and its delete button otherwise.
#include <optional>

#include "game/progression/mailbox/UIMailReward.h"
#include "kit/ui/ZoToggle.h"
#include "platform/async/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIMailboxPopup;

class UIMailDetail : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    // A null controller keeps the one already held, and a null mail is logged and leaves the view
    // as it was.
    void Setup(UIMailboxPopup* controller, const Orl::MailModel* mail);
    void Hide();
    bool IsShown() const;

    void OnClaimMailClick();
    Platform::Async::Task<void> WaitClaimMail();
    void OnDeleteMailClick();

    // Empty until the first Setup with a mail; Hide only deactivates the object, so the last mail
    // stays readable afterwards.
    const std::optional<Orl::MailModel>& Mail() const { return _mail; }
    bool ClaimButtonShown() const;
    bool DeleteButtonShown() const;
    // Null when the part is not assigned, as with the title and description below.
    UIMailReward* Rewards() const { return _mailReward.Get(); }
    Platform::UI::Text* Title() const { return _txtTitle.Get(); }
    Platform::UI::Text* Description() const { return _txtDescRewardMail.Get(); }

private:
    Platform::Handle<UIMailboxPopup> _controller;
    Platform::Handle<Platform::UI::RectTransform> _rectTimeLeft;
    Platform::Handle<Platform::UI::Text> _txtTimeLeft;
    Platform::Handle<Platform::UI::Text> _txtTitle;
    Platform::Handle<Platform::UI::Text> _txtDescRewardMail;
    Platform::Handle<UIMailReward> _mailReward;
    Platform::Handle<Game::UI::ZoToggle> _tglBtnDelete;
    Platform::Handle<Game::UI::ZoToggle> _tglBtnClaim;
    Platform::Handle<Platform::UI::Button> _btnDelete;
    Platform::Handle<Platform::UI::Button> _btnClaim;
    Platform::Handle<Platform::UI::Button> _btnClose;
    std::optional<Orl::MailModel> _mail;
    // True from the start of a claim until its answer or failure.
    bool _claiming = false;
};

}  // namespace Game::Progression
