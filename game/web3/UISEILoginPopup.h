#pragma once
// The wallet account popup: creates the wallet's login (an e-mail and a password on the backend),
// waits for the e-mail's confirmation, signs in to an existing wallet on another device, sends the
// password-reset mail and takes a friend's referral code. One panel per state. The password is
// held in memory only, between the register and the login step; it is never stored or logged.
#include <functional>
#include <memory>
#include <string>

#include "game/ui/UIPopupOrl.h"
#include "platform/async/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Game::Web3 {

enum class SEIWalletLoginState : int {
    None = 0,
    QuestPreview = 1,
    FirstPage = 2,
    Register = 3,
    Login = 4,
    Forgot = 5,
    Pending = 6,
    VerifySuccess = 7,
    VerifyFailed = 8,
    ReferralCode = 9,
};

class UISEILoginPopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnCloseCallback;
        SEIWalletLoginState PopupLoginState = SEIWalletLoginState::FirstPage;
    };
    static constexpr const char* kEmailKey = "SEIWalletEmail";
    static constexpr int kWaits = 5;
    static constexpr int kLoginStepWaits = 10;
    static constexpr int kWaitMs = 1000;

    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOnCreate() override;

    SEIWalletLoginState SEIstate() const { return _state; }
    void SetSEIstate(SEIWalletLoginState state);

    // Buttons of the panels.
    void OnClickCreateSEIWallet();
    void OnClickRegister();
    void OnClickLogin();
    void OnClickForgot();
    void OnClickVerify();
    void RemoveContactEmail();
    void OnClickOpenFirstPageTab() { SetSEIstate(SEIWalletLoginState::FirstPage); }
    void OnClickOpenPendingTab() { SetSEIstate(SEIWalletLoginState::Pending); }
    void OnClickOpenForgotPasswordTab() { SetSEIstate(SEIWalletLoginState::Forgot); }
    void OnClickOpenLoginTab();
    void OnClickOpenReferralTab() { SetSEIstate(SEIWalletLoginState::ReferralCode); }
    void OnClickComplete();
    void OnClickSubmitRef();

    // Checks that write the reason into the warning text when they refuse.
    static bool ValidateEmail(const std::string& text, Platform::UI::Text* warning);
    static bool ValidatePassword(const std::string& password, const std::string& confirmation,
                                 Platform::UI::Text* warning);
    // The address form alone: a linear scan, so that a long invalid text costs no more than its length.
    static bool IsEmailAddress(std::string_view text);

    // The panel of a state (none for None and QuestPreview).
    Platform::GameObject* Panel(SEIWalletLoginState state) const;
    Platform::UI::InputField* RegisterEmail() const { return _registerEmail.Get(); }
    Platform::UI::InputField* RegisterPassword() const { return _registerPassword.Get(); }
    Platform::UI::InputField* LoginEmail() const { return _loginEmail.Get(); }
    Platform::UI::InputField* LoginPassword() const { return _loginPassword.Get(); }
    Platform::UI::InputField* ForgotEmail() const { return _forgotEmail.Get(); }
    Platform::UI::InputField* ReferralCodeInput() const { return _referralCode.Get(); }
    Platform::UI::Text* RegisterWarning() const { return _registerWarning.Get(); }
    Platform::UI::Text* LoginWarning() const { return _loginWarning.Get(); }
    Platform::UI::Text* ForgotWarning() const { return _forgotWarning.Get(); }
    Platform::UI::Text* PendingText() const { return _pendingText.Get(); }
    bool HoldsPassword() const { return !_heldPassword.empty(); }

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    void UpdateUIByState();
    Platform::Async::Task<void> Register(std::string email, std::string password);
    Platform::Async::Task<void> AddLoginEmailPassword();
    Platform::Async::Task<void> ShowPopupFixEmail(int attempt);
    Platform::Async::Task<void> SignIn(std::string email, std::string password);
    Platform::Async::Task<void> SendResetMail(std::string email);
    Platform::Async::Task<void> RemoveContactEmailAsync();
    Platform::Async::Task<void> SubmitReferral(std::string code);
    void ReportLinked();
    void Message(const std::string& titleKey, const std::string& text, std::function<void()> onOk = {});
    static void Warn(Platform::UI::Text* warning, const std::string& key);

    std::shared_ptr<Param> _param;
    SEIWalletLoginState _state = SEIWalletLoginState::None;
    std::string _heldPassword;

    Platform::Handle<Platform::GameObject> _panelFirstPage, _panelRegister, _panelLogin, _panelForgot,
        _panelPending, _panelVerifySuccess, _panelVerifyFailed, _panelReferral;
    Platform::Handle<Platform::UI::InputField> _registerEmail, _registerPassword, _loginEmail, _loginPassword,
        _forgotEmail, _referralCode;
    Platform::Handle<Platform::UI::Text> _registerWarning, _loginWarning, _forgotWarning, _pendingText;
    Platform::Handle<Platform::UI::Button> _btnCreate, _btnOpenLogin, _btnRegister, _btnLogin, _btnOpenForgot,
        _btnForgot, _btnVerify, _btnPendingClose, _btnBackToRegister, _btnComplete, _btnSubmitRef,
        _btnSkipRef, _btnBackToFirst;
};

}  // namespace Game::Web3
