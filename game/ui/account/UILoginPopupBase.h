#pragma once
// The sign-in popups' common base: one sign-in at a time behind the input blocker, then what its
// status asks for (close and run the opener's action, the thanks popup of a deleted account, or
// the buttons back for another try).
#include <functional>
#include <memory>

#include "game/account/PlayerDataManager.h"
#include "game/account/SignInFlow.h"
#include "game/ui/UIPopupOrl.h"
#include "kit/ui/UIPopupParam.h"
#include "platform/async/Task.h"
#include "platform/ui/Button.h"

namespace Game::Account {

class UILoginPopupBase : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        // Run after a successful sign-in; may be empty.
        std::function<void()> OnComplete;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOnCreate() override;

    virtual void OnBtnLoginClick();
    virtual void OnBtnLoginFBClick();

    // The running sign-in's outcome, for whoever waits on a tap (none when no sign-in ran).
    const std::shared_ptr<Platform::Async::Task<LoginStatus>>& LastSignIn() const { return _lastSignIn; }
    bool IsSigningIn() const { return _flow && _flow->IsRunning(); }
    Platform::UI::Button* LoginButton() const { return _btnLogin.Get(); }
    Platform::UI::Button* FacebookButton() const { return _btnLoginFacebook.Get(); }

protected:
    void OnShowing() override;
    virtual Platform::Async::Task<LoginStatus> Login() = 0;
    void SetLoginButton(Platform::UI::Button* b) { _btnLogin = b; }

    Platform::Handle<Platform::UI::Button> _btnLogin;
    Platform::Handle<Platform::UI::Button> _btnLoginFacebook;
    std::shared_ptr<Param> _param;

private:
    void Start(std::function<Platform::Async::Task<LoginStatus>()> login);
    SignInFlow& Flow();

    std::unique_ptr<SignInFlow> _flow;
    std::shared_ptr<Platform::Async::Task<LoginStatus>> _lastSignIn;
};

}  // namespace Game::Account
