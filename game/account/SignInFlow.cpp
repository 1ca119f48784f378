/*
 * Runs one sign-in at a time for a screen and turns its result into what the screen does next. Run
 * disables the buttons, shows the blocker, awaits the login it was given, and then closes the
 * screen, says goodbye to a deleted account or enables the buttons again. The provider functions
 * supply that login from the data manager. The remaining functions hold no state and make small
 * choices for the account section, the end of a sign-in and the Google button.
 */
#include "game/account/SignInFlow.h"

#include "kit/core/Log.h"
#include "platform/engine/Application.h"

namespace Game::Account {

using Platform::Async::Task;

SignInFlow::SignInFlow(SignInView view, std::function<void()> onComplete)
    : _state(std::make_shared<State>(State{std::move(view), std::move(onComplete), false})) {}

void SignInFlow::State::SetButtons(bool on) const {
    if (view.SetLoginInteractive) view.SetLoginInteractive(on);
    if (view.SetFacebookInteractive) view.SetFacebookInteractive(on);
}

void SignInFlow::OnShowing() {
    _state->SetButtons(true);
}

Task<LoginStatus> SignInFlow::Run(std::function<Task<LoginStatus>()> login) {
    // The coroutine holds its own share of the state, so the view's callbacks stay valid even if
    // the SignInFlow is destroyed during the await.
    auto st = _state;
    // A second call while one is running gets Error at once and leaves the buttons and the blocker
    // alone.
    if (st->running) co_return LoginStatus::Error;
    st->running = true;
    st->SetButtons(false);
    if (st->view.ShowBlocker) st->view.ShowBlocker();
    LoginStatus status = LoginStatus::Error;
    try {
        status = co_await login();
    } catch (const std::exception& e) {
        // A sign-in that throws still gives the screen back at once.
        Log::Error(std::string("[SignInFlow] the sign-in failed: ") + e.what());
        status = LoginStatus::Error;
    }
    if (st->view.HideBlocker) st->view.HideBlocker();
    switch (status) {
        case LoginStatus::Success:
            // The buttons stay disabled after a success; OnShowing enables them when the screen is
            // shown again.
            if (st->view.Close) st->view.Close();
            if (st->onComplete) st->onComplete();
            break;
        case LoginStatus::DeleteAccount:
            if (st->view.ShowDeleteAccountThanksAndWait)
                co_await st->view.ShowDeleteAccountThanksAndWait(
                    st->view.Quit ? st->view.Quit
                                  : std::function<void()>([] { Platform::Application::Quit(); }));
            st->SetButtons(true);
            break;
        case LoginStatus::Error:
            st->SetButtons(true);
            break;
    }
    st->running = false;
    co_return status;
}

Task<LoginStatus> SignInFlow::GoogleLogin(PlayerDataManager& owner) {
    return owner.LoginWithGoogle();
}

Task<LoginStatus> SignInFlow::FacebookLogin(PlayerDataManager& owner) {
    return owner.LoginWithFacebook();
}

Task<LoginStatus> SignInFlow::CustomIdLogin(PlayerDataManager& owner, std::string typedId) {
    // An empty id, or a build without the popup, answers Error without calling the owner.
    if (typedId.empty() || !CustomIdPopupAvailable())
        return Task<LoginStatus>::FromResult(LoginStatus::Error);
    return owner.LoginWithCustomId(std::move(typedId));
}

bool SignInFlow::CustomIdPopupAvailable() {
#ifdef MOORVALE_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

AccountLoginState SignInFlow::AccountSection(const std::string& currentPlayFabId, LoginType storedType) {
    AccountLoginState s;
    // Both parts are needed: a stored provider without a current PlayFab id counts as signed out,
    // and so does an id whose stored type is none of these three.
    if (!currentPlayFabId.empty() && (storedType == LoginType::Google || storedType == LoginType::Apple ||
                                      storedType == LoginType::Facebook)) {
        s.SignedIn = true;
        s.Provider = storedType;
    }
    return s;
}

void SignInFlow::OnAccountSignInComplete(bool needReloadGame,
                                         const std::function<void()>& closeSettingsIfVisible,
                                         const std::function<void()>& reloadLevel,
                                         const std::function<void(const std::string&)>& alert) {
    if (closeSettingsIfVisible) closeSettingsIfVisible();
    // A reload takes the place of the success alert, so the two never happen together.
    if (needReloadGame) {
        if (reloadLevel) reloadLevel();
    } else if (alert) {
        alert("txtSuccess");
    }
}

// The code must match exactly, so "ja-JP" gets the English picture like any other language.
GoogleButtonPicture SignInFlow::GoogleButtonFor(const std::string& languageCode) {
    if (languageCode == "ja") return GoogleButtonPicture::JP;
    if (languageCode == "ko") return GoogleButtonPicture::KR;
    return GoogleButtonPicture::EN;
}

}  // namespace Game::Account
