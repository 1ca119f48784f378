/*
 * Connects the sign-in buttons to a SignInFlow that runs the chosen provider's login. A tap wraps
 * the login in a function and gives it to Start, which refuses it while another runs and otherwise
 * lets the flow run it. The flow reaches the popup only through the hooks built in Flow. Derived
 * popups supply Login, while Facebook is handled here for all of them.
 */
#include "game/ui/account/UILoginPopupBase.h"

#include "game/ui/account/AccountPopupSupport.h"
#include "game/ui/account/UIDeleteAccountThanksPopup.h"
#include "kit/core/Log.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Account {

using Platform::Async::Task;

void UILoginPopupBase::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_btnLogin", _btnLogin).Field("_btnLoginFacebook", _btnLoginFacebook);
}

void UILoginPopupBase::InitOnCreate() {
    UIPopupOrl::InitOnCreate();
    if (auto* b = _btnLogin.Get()) b->onClick.AddListener({this, &UILoginPopupBase::OnBtnLoginClick});
    if (auto* b = _btnLoginFacebook.Get())
        b->onClick.AddListener({this, &UILoginPopupBase::OnBtnLoginFBClick});
}

SignInFlow& UILoginPopupBase::Flow() {
    // Built on first use and kept for the popup's life, so IsRunning still sees a sign-in begun in
    // an earlier showing.
    if (_flow) return *_flow;
    // The sign-in may outlive the popup: every hook checks that the popup is still there.
    const Platform::Handle<UILoginPopupBase> self(this);
    SignInView view;
    view.SetLoginInteractive = [self](bool on) {
        if (auto* p = self.Get())
            if (auto* b = p->_btnLogin.Get()) b->SetInteractable(on);
    };
    view.SetFacebookInteractive = [self](bool on) {
        if (auto* p = self.Get())
            if (auto* b = p->_btnLoginFacebook.Get()) b->SetInteractable(on);
    };
    view.ShowBlocker = [] { Dask::UI::UIInputBlockingPanel::Show(true); };
    view.HideBlocker = [] { Dask::UI::UIInputBlockingPanel::Hide(); };
    view.Close = [self] {
        if (auto* p = self.Get()) p->Hide(false);
    };
    view.ShowDeleteAccountThanksAndWait = [](std::function<void()> callback) -> Task<void> {
        // The lambda captures nothing, so the coroutine does not depend on the lambda object while
        // it waits for the thanks popup to be hidden.
        auto param = std::make_shared<UIDeleteAccountThanksPopup::Param>();
        param->Callback = std::move(callback);
        co_await Dask::UI::UIManager::ShowPopupWaitToHide("DeleteAccountThanks", param);
    };
    view.Quit = [] { QuitAfterDeletedAccount(); };
    _flow = std::make_unique<SignInFlow>(std::move(view), [self] {
        auto* p = self.Get();
        // Reads _param at completion, so the action run is that of the latest showing. It is
        // dropped if the popup is gone.
        if (p && p->_param && p->_param->OnComplete) p->_param->OnComplete();
    });
    return *_flow;
}

void UILoginPopupBase::OnShowing() {
    UIPopupOrl::OnShowing();
    // Taken before the flow is told of the showing, so the flow never meets the previous opener's
    // parameter there.
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    Flow().OnShowing();
}

void UILoginPopupBase::Start(std::function<Task<LoginStatus>()> login) {
    if (Flow().IsRunning()) return;  // the buttons are already off; a late tap starts nothing
    // The login arrives as a function, not a started task, so a tap refused above has made no
    // provider call.
    _lastSignIn = std::make_shared<Task<LoginStatus>>(Flow().Run(std::move(login)));
}

void UILoginPopupBase::OnBtnLoginClick() {
    const Platform::Handle<UILoginPopupBase> self(this);
    Start([self]() -> Task<LoginStatus> {
        auto* p = self.Get();
        // Login is a virtual call on the popup, so a popup already gone ends the attempt with
        // Error.
        if (!p) return Task<LoginStatus>::FromResult(LoginStatus::Error);
        return p->Login();
    });
}

void UILoginPopupBase::OnBtnLoginFBClick() {
    // A popup laid out without a Facebook button ignores this call, even when it is made directly.
    if (!_btnLoginFacebook.Get()) return;
    Start([]() -> Task<LoginStatus> {
        auto* owner = SignInOwner("UILoginPopupBase");
        if (!owner) return Task<LoginStatus>::FromResult(LoginStatus::Error);
        return SignInFlow::FacebookLogin(*owner);
    });
}

}  // namespace Game::Account
