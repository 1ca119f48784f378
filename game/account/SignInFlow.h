#pragma once
// What the sign-in popups do, without the popups: which sign-in each button runs, the lock-out
// of the buttons and the input blocker while one runs, and what follows each LoginStatus. The
// popup views (the account section of the settings popup, the Google and custom-id sign-in
// popups) hand in what they show through SignInView and call these.
#include <functional>
#include <string>

#include "game/account/PlayerDataManager.h"
#include "platform/async/Task.h"

namespace Game::Account {

// What a sign-in popup shows. Unset hooks are skipped (a popup without a Facebook button).
struct SignInView {
    std::function<void(bool)> SetLoginInteractive;
    std::function<void(bool)> SetFacebookInteractive;
    std::function<void()> ShowBlocker;  // the full-screen input blocker with its loading icon
    std::function<void()> HideBlocker;
    std::function<void()> Close;  // animated
    // Opens "DeleteAccountThanks" with the callback and completes once it has been hidden again.
    std::function<Platform::Async::Task<void>(std::function<void()> callback)> ShowDeleteAccountThanksAndWait;
    // Leaves the game after a deleted account (default: the application quits).
    std::function<void()> Quit;
};

// The account section's state: which toggles show. Only Google, Apple and Facebook count as
// signed in here; the delete button shows in every case.
struct AccountLoginState {
    bool SignedIn = false;
    LoginType Provider = LoginType::None;  // Google, Apple or Facebook when SignedIn
    bool DeleteButtonOn = true;
};

enum class GoogleButtonPicture { EN, JP, KR };

class SignInFlow {
public:
    SignInFlow(SignInView view, std::function<void()> onComplete);

    // The popup is shown: its buttons take taps again.
    void OnShowing();
    // Runs one sign-in; a second tap while one runs is ignored (Error). Always ends with the
    // blocker hidden and, unless it succeeded, the buttons usable again.
    Platform::Async::Task<LoginStatus> Run(std::function<Platform::Async::Task<LoginStatus>()> login);
    bool IsRunning() const { return _state->running; }

    // The buttons' sign-ins.
    static Platform::Async::Task<LoginStatus> GoogleLogin(PlayerDataManager& owner);
    static Platform::Async::Task<LoginStatus> FacebookLogin(PlayerDataManager& owner);
    // The custom-id popup's: an empty id gives Error without any call.
    static Platform::Async::Task<LoginStatus> CustomIdLogin(PlayerDataManager& owner, std::string typedId);
    // Typing a custom id is a developer tool: release builds never offer the popup, and sign in
    // with the device's own random id instead.
    static bool CustomIdPopupAvailable();

    static AccountLoginState AccountSection(const std::string& currentPlayFabId, LoginType storedType);
    // After a successful sign-in from the settings: close "Settings" if visible, then reload the
    // level when the cloud data replaced the local data, else the "txtSuccess" alert.
    static void OnAccountSignInComplete(bool needReloadGame,
                                        const std::function<void()>& closeSettingsIfVisible,
                                        const std::function<void()>& reloadLevel,
                                        const std::function<void(const std::string&)>& alert);
    static GoogleButtonPicture GoogleButtonFor(const std::string& languageCode);

    struct State {
        SignInView view;
        std::function<void()> onComplete;
        bool running = false;
        void SetButtons(bool on) const;
    };

private:
    // Shared with a running sign-in, which may outlive the popup that started it.
    std::shared_ptr<State> _state;
};

}  // namespace Game::Account
