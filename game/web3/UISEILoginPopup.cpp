/*
 * Links an e-mail login to the player's wallet account, or signs in to an account that has one.
 * One state picks the visible panel, and the buttons start the flows that move it on. Registration
 * has two halves: Register sends the contact address and holds the password, and once the mail is
 * confirmed OnClickVerify lets AddLoginEmailPassword create the login from both. Flows around a
 * callback-style backend call poll a shared flag that the callbacks set. The popup may be gone by
 * the time an answer comes, so callbacks and resumed coroutines reach it through a handle.
 */
#include "game/web3/UISEILoginPopup.h"

#include "game/account/EmailLoginUtils.h"
#include "game/account/PlayerDataManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/web3/SEIWalletManager.h"
#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Web3 {

REGISTER_COMPONENT(UISEILoginPopup);

using Brisko::PlayFabAPI::APIManager;
using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Dask::UI::UIInputBlockingPanel;
using Dask::UI::UIManager;
using Orl::Config::QuestProp;
using Platform::Async::Task;
using S = SEIWalletLoginState;

namespace {

// The backend title's template of the password-reset mail.
constexpr const char* kRecoveryTemplateId = "account-recovery";

// Compares plain ASCII ranges, so the answer does not depend on the locale as isalnum's would.
bool AsciiAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
// Letters and digits of any script and "_": every byte of a multi-byte character counts.
bool WordByte(unsigned char c) {
    return AsciiAlnum(c) || c == '_' || c >= 0x80;
}
// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. An accented
// letter of two bytes counts as one, so the password length limits mean characters, not bytes.
size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Waits for a flow's completion flag: checked, then once a second, at most `waits` times.
Task<bool> WaitFor(std::shared_ptr<bool> done, int waits) {
    // With waits = 2 the flag is tested, a delay runs, it is tested again, a second delay runs,
    // and the return reads it a last time. The flag is shared because a callback may still write
    // it after the waiting flow has given up and ended.
    for (int i = 0; i < waits && !*done; ++i) co_await Platform::Async::Delay(UISEILoginPopup::kWaitMs);
    co_return *done;
}

Platform::Backend::IHostedBackend* Backend() {
    return APIManager::Backend();
}

SEIWalletManager* Wallet() {
    return SEIWalletManager::Registered();
}

// A missing field reads as empty text, which ValidateEmail then reports as an empty address.
std::string Text(const Platform::Handle<Platform::UI::InputField>& field) {
    return field.Get() ? field.Get()->text() : std::string();
}

void Clear(const Platform::Handle<Platform::UI::InputField>& field) {
    // Clears without notifying, so the field's change listeners do not run for a reset made by
    // code.
    if (auto* f = field.Get()) f->SetTextWithoutNotify("");
}

}  // namespace

void UISEILoginPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_panelFirstPage", _panelFirstPage)
        .Field("_panelRegister", _panelRegister)
        .Field("_panelLogin", _panelLogin)
        .Field("_panelForgot", _panelForgot)
        .Field("_panelPending", _panelPending)
        .Field("_panelVerifySuccess", _panelVerifySuccess)
        .Field("_panelVerifyFailed", _panelVerifyFailed)
        .Field("_panelReferral", _panelReferral);
    v.Field("_registerEmail", _registerEmail)
        .Field("_registerPassword", _registerPassword)
        .Field("_loginEmail", _loginEmail)
        .Field("_loginPassword", _loginPassword)
        .Field("_forgotEmail", _forgotEmail)
        .Field("_referralCode", _referralCode);
    v.Field("_registerWarning", _registerWarning)
        .Field("_loginWarning", _loginWarning)
        .Field("_forgotWarning", _forgotWarning)
        .Field("_pendingText", _pendingText);
    v.Field("_btnCreate", _btnCreate)
        .Field("_btnOpenLogin", _btnOpenLogin)
        .Field("_btnRegister", _btnRegister)
        .Field("_btnLogin", _btnLogin)
        .Field("_btnOpenForgot", _btnOpenForgot)
        .Field("_btnForgot", _btnForgot)
        .Field("_btnVerify", _btnVerify)
        .Field("_btnPendingClose", _btnPendingClose)
        .Field("_btnBackToRegister", _btnBackToRegister)
        .Field("_btnComplete", _btnComplete)
        .Field("_btnSubmitRef", _btnSubmitRef)
        .Field("_btnSkipRef", _btnSkipRef)
        .Field("_btnBackToFirst", _btnBackToFirst);
}

void UISEILoginPopup::InitOnCreate() {
    UIPopupOrl::InitOnCreate();
    // The table pairs each button with its handler, and a button the layout lacks is skipped.
    // Completing and skipping the referral share OnClickComplete, so both send the same quest
    // reports before closing.
    const std::pair<Platform::Handle<Platform::UI::Button>*, void (UISEILoginPopup::*)()> buttons[] = {
        {&_btnCreate, &UISEILoginPopup::OnClickCreateSEIWallet},
        {&_btnOpenLogin, &UISEILoginPopup::OnClickOpenLoginTab},
        {&_btnRegister, &UISEILoginPopup::OnClickRegister},
        {&_btnLogin, &UISEILoginPopup::OnClickLogin},
        {&_btnOpenForgot, &UISEILoginPopup::OnClickOpenForgotPasswordTab},
        {&_btnForgot, &UISEILoginPopup::OnClickForgot},
        {&_btnVerify, &UISEILoginPopup::OnClickVerify},
        {&_btnBackToRegister, &UISEILoginPopup::RemoveContactEmail},
        {&_btnComplete, &UISEILoginPopup::OnClickComplete},
        {&_btnSubmitRef, &UISEILoginPopup::OnClickSubmitRef},
        {&_btnSkipRef, &UISEILoginPopup::OnClickComplete},
        {&_btnBackToFirst, &UISEILoginPopup::OnClickOpenFirstPageTab},
        {&_btnPendingClose, &UISEILoginPopup::OnCloseClick},
    };
    for (const auto& [button, handler] : buttons)
        if (auto* b = button->Get()) b->onClick.AddListener({this, handler});
}

// ---- states ----------------------------------------------------------------------------------

Platform::GameObject* UISEILoginPopup::Panel(S state) const {
    switch (state) {
        case S::FirstPage:
            return _panelFirstPage.Get();
        case S::Register:
            return _panelRegister.Get();
        case S::Login:
            return _panelLogin.Get();
        case S::Forgot:
            return _panelForgot.Get();
        case S::Pending:
            return _panelPending.Get();
        case S::VerifySuccess:
            return _panelVerifySuccess.Get();
        case S::VerifyFailed:
            return _panelVerifyFailed.Get();
        case S::ReferralCode:
            return _panelReferral.Get();
        default:
            return nullptr;
    }
}

void UISEILoginPopup::SetSEIstate(S state) {
    _state = state;
    UpdateUIByState();
}

void UISEILoginPopup::UpdateUIByState() {
    // Switches on the panel of the current state and off the others. A new state needs an entry
    // both here and in Panel: missing here, its panel would never be switched; missing there, it
    // has no panel and the popup shows none.
    for (S s : {S::FirstPage, S::Register, S::Login, S::Forgot, S::Pending, S::VerifySuccess, S::VerifyFailed,
                S::ReferralCode})
        if (auto* panel = Panel(s)) panel->SetActive(s == _state);
}

void UISEILoginPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    // An opener may pass no parameter or one of another type; a default one then supplies the
    // starting state and an empty callback.
    if (!_param) _param = std::make_shared<Param>();
    // A popup opened as Pending first sends the confirmation mail again. ShowPopupFixEmail sets
    // the state itself, and only after the backend has accepted the address.
    if (_param->PopupLoginState == S::Pending) {
        Platform::Async::Forget(ShowPopupFixEmail(0));
        return;
    }
    SetSEIstate(_param->PopupLoginState);
    if (auto* wallet = Wallet()) Platform::Async::Forget(wallet->SendDummyTransaction("vy_open_popup"));
}

void UISEILoginPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    // Runs at every hiding, whatever the player did before; the callback gets no result and the
    // opener has to look up the new state itself.
    if (_param && _param->OnCloseCallback) _param->OnCloseCallback();
}

void UISEILoginPopup::OnClickOpenLoginTab() {
    Clear(_loginEmail);
    Clear(_loginPassword);
    Warn(_loginWarning.Get(), "");
    SetSEIstate(S::Login);
}

// ---- checks ----------------------------------------------------------------------------------

bool UISEILoginPopup::IsEmailAddress(std::string_view text) {
    const size_t at = text.find('@');
    // Only the first "@" splits the text. A second one lands in the domain part, where no label
    // accepts it, so such an address is refused.
    if (at == std::string_view::npos || at == 0) return false;
    // Local part: letters and digits, with single "+", "-", "_" or "." between them.
    bool lastWasAlnum = false;
    // lastWasAlnum starts false and a separator is accepted only while it is true. That refuses a
    // leading separator and two in a row, so "a.b" passes while ".a" and "a..b" do not.
    for (unsigned char c : text.substr(0, at)) {
        if (AsciiAlnum(c)) {
            lastWasAlnum = true;
        } else if ((c == '+' || c == '-' || c == '_' || c == '.') && lastWasAlnum) {
            lastWasAlnum = false;
        } else {
            return false;
        }
    }
    // Catches a local part that ends in a separator, such as "a.", which the loop alone lets
    // through.
    if (!lastWasAlnum) return false;
    // Domain: labels ending with ".", then a last label of 2 to 17 letters or digits.
    const std::string_view domain = text.substr(at + 1);
    const size_t lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos) return false;
    const std::string_view last = domain.substr(lastDot + 1);
    if (last.size() < 2 || last.size() > 17) return false;
    for (unsigned char c : last)
        if (!AsciiAlnum(c)) return false;
    size_t start = 0;
    // Walks the labels before the last dot. For "ab.cd.ef" lastDot is 5: start goes 0, 3, 6, so
    // "ab" and "cd" are checked here and "ef" was checked above. An empty label, as in "ab..ef",
    // is refused.
    while (start <= lastDot) {
        const size_t end = domain.find('.', start);
        const std::string_view label = domain.substr(start, end - start);
        if (label.empty() || !AsciiAlnum(static_cast<unsigned char>(label.front()))) return false;
        for (unsigned char c : label.substr(1))
            if (!WordByte(c) && c != '-') return false;
        start = end + 1;
    }
    return true;
}

// An empty key clears the line, which is how the tabs remove an old warning when they open.
void UISEILoginPopup::Warn(Platform::UI::Text* warning, const std::string& key) {
    if (warning) warning->SetText(key.empty() ? std::string() : TextLocalizer::GetString(key));
}

bool UISEILoginPopup::ValidateEmail(const std::string& text, Platform::UI::Text* warning) {
    if (text.empty()) {
        Warn(warning, "txtMailEmpty");
        return false;
    }
    if (!IsEmailAddress(text)) {
        Warn(warning, "Email Invalid");
        return false;
    }
    return true;
}

// Needs a lower-case letter, an upper-case letter and a digit, all ASCII, in 8 to 16 characters,
// and an equal confirmation. Other characters are allowed but count only towards the length.
// "Abcdefg1" just passes with 8 characters; "Abcdef1" has 7 and fails. Every failure shows the
// same warning.
bool UISEILoginPopup::ValidatePassword(const std::string& password, const std::string& confirmation,
                                       Platform::UI::Text* warning) {
    bool lower = false, upper = false, digit = false;
    for (unsigned char c : password) {
        lower |= c >= 'a' && c <= 'z';
        upper |= c >= 'A' && c <= 'Z';
        digit |= c >= '0' && c <= '9';
    }
    const size_t length = CharacterCount(password);
    if (!password.empty() && lower && upper && digit && length >= 8 && length <= 16 &&
        password == confirmation)
        return true;
    Warn(warning, "txtRegisterPasswordInvalid");
    return false;
}

// ---- flows -----------------------------------------------------------------------------------

void UISEILoginPopup::Message(const std::string& titleKey, const std::string& text,
                              std::function<void()> onOk) {
    UIManager::ShowMessageBox(
        {Dask::UI::MessageBoxType::OK, TextLocalizer::GetString(titleKey), text, std::move(onOk)});
}

void UISEILoginPopup::OnClickCreateSEIWallet() {
    Clear(_registerEmail);
    Clear(_registerPassword);
    Warn(_registerWarning.Get(), "");
    auto* wallet = Wallet();
    if (!wallet) return;
    Platform::Handle<UISEILoginPopup> self(this);
    // The register page opens only after a successful wallet fetch. On a failure the popup stays
    // on its present page.
    Platform::Async::Forget(wallet->RequestWallet(
        [self](bool ok, const void*) {
            if (auto* me = self.Get(); me && ok) me->SetSEIstate(S::Register);
        },
        true));
}

void UISEILoginPopup::OnClickRegister() {
    // The pending page serves two flows. After a registration it offers the way back to the
    // register form and no close button; ShowPopupFixEmail sets the two buttons the other way
    // round.
    if (auto* b = _btnPendingClose.Get()) b->gameObject()->SetActive(false);
    if (auto* b = _btnBackToRegister.Get()) b->gameObject()->SetActive(true);
    const std::string email = Text(_registerEmail);
    const std::string password = Text(_registerPassword);
    if (!ValidateEmail(email, _registerWarning.Get())) return;
    // There is one password field here, so the password is its own confirmation and only the
    // character and length rules can fail.
    if (!ValidatePassword(password, password, _registerWarning.Get())) return;
    Platform::Async::Forget(Register(email, password));
}

Task<void> UISEILoginPopup::Register(std::string email, std::string password) {
    // The address goes to the saved preferences and the password only to a member, both for
    // AddLoginEmailPassword after the mail is confirmed. A restart in between keeps the address
    // and loses the password.
    Platform::PlayerPrefs::SetString(kEmailKey, email);
    _heldPassword = std::move(password);
    auto* backend = Backend();
    if (!backend) co_return;
    Platform::Handle<UISEILoginPopup> self(this);
    UIInputBlockingPanel::Show(true);
    auto done = std::make_shared<bool>(false);
    // Only the contact address is sent at this point. The login itself is created later, so an
    // address nobody confirms never becomes one.
    backend->AddOrUpdateContactEmail(
        email,
        [self, done, email](const Platform::Backend::Empty&) {
            *done = true;
            if (auto* me = self.Get()) {
                me->SetSEIstate(S::Pending);
                if (auto* t = me->_pendingText.Get())
                    t->SetText(
                        TextLocalizer::GetString("txtVerifyAccDesc", LocalizationCategory::NONE, email));
            }
        },
        [self, done](const Platform::Backend::BackendError&) {
            *done = true;
            if (auto* me = self.Get()) Warn(me->_registerWarning.Get(), "txtMailInvalid");
        });
    // Running out of waits does not cancel the request: a late success still moves the popup to
    // the pending page. A refusal counts as an answer, so the warning its callback wrote is not
    // replaced by the one below.
    const bool answered = co_await WaitFor(done, kWaits);
    if (!answered)
        if (auto* me = self.Get()) Warn(me->_registerWarning.Get(), "txtServerNotRespond");
    UIInputBlockingPanel::Hide();
}

void UISEILoginPopup::OnClickVerify() {
    auto* wallet = Wallet();
    if (!wallet) return;
    Platform::Handle<UISEILoginPopup> self(this);
    // Fetches the e-mail state afresh, because the player confirms the mail outside the game and
    // the stored state would still say unconfirmed.
    Platform::Async::Forget(wallet->RequestWallet(
        [self](bool ok, const void*) {
            auto* me = self.Get();
            auto* wallet = Wallet();
            if (!me || !wallet) return;
            if (!ok) {
                me->Message("txtVerify", TextLocalizer::GetString("txtServerNotRespond"));
            } else if (!wallet->IsContactEmailConfirmed()) {
                me->Message("txtVerify", TextLocalizer::GetString("txtVerifyRemind"));
            } else if (wallet->AccountEmailsData()->LoginEmail.empty()) {
                Platform::Async::Forget(me->AddLoginEmailPassword());
            } else {
                me->SetSEIstate(S::ReferralCode);
                me->ReportLinked();
            }
        },
        false));
}

// Called on both ways to a linked account, a login just created and one found already there.
// Repeating it is harmless, since UpdateQuestProgress sends nothing when nothing has changed.
void UISEILoginPopup::ReportLinked() {
    if (auto* wallet = Wallet()) {
        wallet->UpdateQuestProgress(QuestProp::LinkEmail, {1});
        wallet->UpdateQuestProgress(QuestProp::ConnectSEIWallet, {1});
    }
}

Task<void> UISEILoginPopup::AddLoginEmailPassword() {
    auto* backend = Backend();
    if (!backend) co_return;
    Platform::Handle<UISEILoginPopup> self(this);
    auto done = std::make_shared<bool>(false);
    // One handler for two cases: the backend refusing the login, and no password being held, which
    // is found before anything is sent.
    auto onError = [self, done](const Platform::Backend::BackendError& error) {
        *done = true;
        auto* me = self.Get();
        if (!me) return;
        // The contact address goes, so that the player can register again.
        UIInputBlockingPanel::Show(false);
        if (auto* b = Backend())
            b->RemoveContactEmail([](const Platform::Backend::Empty&) {}, [](const auto&) {});
        // The address already belongs to another login. After the message is confirmed the login
        // page opens with the saved address filled in, so only the password is left to type.
        if (error.Code == static_cast<int>(Platform::Backend::BackendErrorCode::EmailAddressNotAvailable)) {
            me->Message("txtVerify", TextLocalizer::GetString("txtAccAlreadyRegistered"), [self] {
                if (auto* me = self.Get()) {
                    if (auto* f = me->_loginEmail.Get())
                        f->SetText(Platform::PlayerPrefs::GetString(kEmailKey, ""));
                    me->SetSEIstate(S::Login);
                }
            });
        }
        UIInputBlockingPanel::Hide();
    };
    // The password was held since the register step; after a restart there is none.
    const std::string password = std::exchange(_heldPassword, std::string());
    if (password.empty()) {
        onError(Platform::Backend::BackendError::Make(Platform::Backend::BackendErrorCode::InvalidPassword,
                                                      "No password is held"));
        co_return;
    }
    // Uses the address saved by Register rather than the input field, which may be empty after a
    // restart.
    backend->AddUsernamePassword(
        APIManager::CurrentPlayFabId(), Platform::PlayerPrefs::GetString(kEmailKey, ""), password,
        [self, done](const Platform::Backend::Empty&) {
            *done = true;
            if (auto* me = self.Get()) {
                me->SetSEIstate(S::VerifySuccess);
                me->ReportLinked();
            }
        },
        onError);
    // This step has its own limit, kLoginStepWaits, in place of the kWaits of the other flows.
    // Both callbacks set the flag, so the message below appears only when no answer came in time.
    const bool answered = co_await WaitFor(done, kLoginStepWaits);
    if (!answered)
        if (auto* me = self.Get()) me->Message("txtVerify", TextLocalizer::GetString("txtServerNotRespond"));
}

void UISEILoginPopup::RemoveContactEmail() {
    Platform::Async::Forget(RemoveContactEmailAsync());
}

Task<void> UISEILoginPopup::RemoveContactEmailAsync() {
    auto* backend = Backend();
    if (!backend) co_return;
    Platform::Handle<UISEILoginPopup> self(this);
    UIInputBlockingPanel::Show(true);
    auto done = std::make_shared<bool>(false);
    // Goes back to the register form only once the address is really gone. The error callback
    // leaves the flag alone, so a refusal shows the same alert as silence, after the full wait.
    backend->RemoveContactEmail(
        [self, done](const Platform::Backend::Empty&) {
            *done = true;
            if (auto* me = self.Get()) me->SetSEIstate(S::Register);
        },
        [](const Platform::Backend::BackendError&) {});
    if (!co_await WaitFor(done, kWaits))
        UIManager::ShowAlertMessage(TextLocalizer::GetString("txtVerifyFail"), Dask::UI::AlertType::Error);
    UIInputBlockingPanel::Hide();
}

// Sends the account's login address again as its contact address, which brings a new confirmation
// mail. It tries until one send is accepted; starting from attempt 0 the last try is attempt 5, so
// there are six at most.
Task<void> UISEILoginPopup::ShowPopupFixEmail(int attempt) {
    Platform::Handle<UISEILoginPopup> self(this);
    for (;; ++attempt) {
        // Looked up anew in every round, because each wait suspends the flow and the popup or the
        // backend may be gone afterwards. Without either of them the loop ends.
        auto* me = self.Get();
        auto* backend = Backend();
        auto* wallet = Wallet();
        if (!me || !backend) co_return;
        if (auto* b = me->_btnPendingClose.Get()) b->gameObject()->SetActive(true);
        if (auto* b = me->_btnBackToRegister.Get()) b->gameObject()->SetActive(false);
        const std::string email =
            wallet && wallet->AccountEmailsData() ? wallet->AccountEmailsData()->LoginEmail : std::string();
        UIInputBlockingPanel::Show(false);
        // Fresh flags for each round, so an answer to an earlier send cannot be taken for an
        // answer to this one.
        auto done = std::make_shared<bool>(false);
        auto sent = std::make_shared<bool>(false);
        backend->AddOrUpdateContactEmail(
            email,
            [self, done, sent, email](const Platform::Backend::Empty&) {
                *done = *sent = true;
                if (auto* me = self.Get()) {
                    me->SetSEIstate(S::Pending);
                    if (auto* t = me->_pendingText.Get())
                        t->SetText(TextLocalizer::GetString("txtReVerifyAccDesc", LocalizationCategory::NONE,
                                                            email));
                }
            },
            [done](const Platform::Backend::BackendError&) {
                *done = true;
                UIManager::ShowAlertMessage(TextLocalizer::GetString("txtMailInvalid"),
                                            Dask::UI::AlertType::Error);
            });
        if (!co_await WaitFor(done, kWaits))
            UIManager::ShowAlertMessage(TextLocalizer::GetString("txtServerNotRespond"),
                                        Dask::UI::AlertType::Error);
        UIInputBlockingPanel::Hide();
        // Tests sent, not done: a refusal also sets done, yet it should lead to another try, as a
        // timeout does.
        if (*sent || attempt >= 5) co_return;
    }
}

void UISEILoginPopup::OnClickLogin() {
    const std::string email = Text(_loginEmail);
    // Only the address is checked here. The password goes to the server as typed, without the
    // rules for new passwords.
    if (!ValidateEmail(email, _loginWarning.Get())) return;
    Platform::Async::Forget(SignIn(email, Text(_loginPassword)));
}

Task<void> UISEILoginPopup::SignIn(std::string email, std::string password) {
    Platform::Handle<UISEILoginPopup> self(this);
    UIInputBlockingPanel::Show(true);
    const auto params = Game::Account::PlayerDataManager::GenRequestParams();
    auto answer = co_await Orl::EmailLoginUtils::Login(email, password, params);
    // An error gets one silent second try with the same parameters. An answer without an error is
    // not repeated, even if it carries no result.
    if (answer.Error) answer = co_await Orl::EmailLoginUtils::Login(email, password, params);
    // A refusal, or no answer within the sign-in's limit: the player is told and may try again.
    if (answer.Error || !answer.Result) {
        if (auto* me = self.Get()) Warn(me->_loginWarning.Get(), "txtLoginFail");
        UIInputBlockingPanel::Hide();
        co_return;
    }
    auto* data = Game::Account::PlayerDataManager::Registered();
    if (!data) {
        UIInputBlockingPanel::Hide();
        co_return;
    }
    // Hands the result over to the player data, which takes on the signed-in account;
    // answer.Result must not be used after this move.
    const auto status = co_await data->Login(
        std::move(answer.Result), Brisko::LocalPlayerData::LoginType::Email, {}, email, std::move(password));
    if (status == Game::Account::LoginStatus::Success)
        Game::Log::Info("[UISEILoginPopup] signed in to the wallet's account");
    // The task popup goes as well when it is open, since it was filled for the account used before
    // the sign-in.
    if (UIManager::GetVisiblePopup("SEIWalletTask")) UIManager::HidePopup("SEIWalletTask");
    if (auto* me = self.Get()) me->OnCloseClick();
    // The manager is looked up again because the login suspended this flow. Input stays blocked
    // until the reload call has returned.
    if (auto* again = Game::Account::PlayerDataManager::Registered(); again && again->NeedReloadGame)
        again->ReloadLevelState();
    UIInputBlockingPanel::Hide();
}

void UISEILoginPopup::OnClickForgot() {
    const std::string email = Text(_forgotEmail);
    if (!ValidateEmail(email, _forgotWarning.Get())) return;
    Platform::Async::Forget(SendResetMail(email));
}

Task<void> UISEILoginPopup::SendResetMail(std::string email) {
    auto* backend = Backend();
    if (!backend) co_return;
    Platform::Handle<UISEILoginPopup> self(this);
    UIInputBlockingPanel::Show(true);
    auto done = std::make_shared<bool>(false);
    // The success message names the address, and its OK button leads to the login page. The error
    // callback is empty, so a refusal shows up as the warning below once the waits run out.
    backend->SendAccountRecoveryEmail(
        email, kRecoveryTemplateId,
        [self, done, email](const Platform::Backend::Empty&) {
            *done = true;
            if (auto* me = self.Get())
                me->Message(
                    "txtResetPassword",
                    TextLocalizer::GetString("txtResetPasswordDesc", LocalizationCategory::NONE, email),
                    [self] {
                        if (auto* me = self.Get()) me->SetSEIstate(S::Login);
                    });
        },
        [](const Platform::Backend::BackendError&) {});
    if (!co_await WaitFor(done, kWaits))
        if (auto* me = self.Get()) Warn(me->_forgotWarning.Get(), "txtSendResetPasswordMailFail");
    UIInputBlockingPanel::Hide();
}

void UISEILoginPopup::OnClickComplete() {
    if (auto* wallet = Wallet()) {
        // Reports the current prestige levels when the popup is completed or skipped, so levels
        // reached before the account was linked can count for the quests. Without a prestige
        // manager level 1 is sent.
        auto* prestige = Game::Progression::PrestigeManager::Registered();
        wallet->UpdateQuestProgress(QuestProp::FullyUpgradeWorld_1,
                                    {prestige ? prestige->GetPrestigeLevel(1) : 1});
        wallet->UpdateQuestProgress(QuestProp::FullyUpgradeWorld_2,
                                    {prestige ? prestige->GetPrestigeLevel(2) : 1});
    }
    OnCloseClick();
}

void UISEILoginPopup::OnClickSubmitRef() {
    Platform::Async::Forget(SubmitReferral(Text(_referralCode)));
}

Task<void> UISEILoginPopup::SubmitReferral(std::string code) {
    auto* wallet = Wallet();
    if (!wallet) co_return;
    Platform::Handle<UISEILoginPopup> self(this);
    const auto outcome = co_await wallet->ConfirmReferral(std::move(code));
    // Only a confirmed code closes the popup. After any other outcome it stays open, so the player
    // can correct the code or skip; ConfirmReferral itself shows why a code was refused.
    if (outcome == ReferralOutcome::Confirmed)
        if (auto* me = self.Get()) me->OnCloseClick();
}

}  // namespace Game::Web3
