/*
 * Keeps the client's copy of the wallet account and drives what depends on it: the wallet button,
 * quest credit and claims, referrals, the event settings and the equipped pet. A start-of-play
 * check waits for sign-in, fetches the record and then opens the gate that quest updates test;
 * with a confirmed email it also starts a reporter that credits play time every minute. Server
 * calls are coroutines or callbacks that hold a handle to the manager and ask it again after
 * waiting, since the manager may be gone by then. Records from fetches, claims and other replies
 * pass through UpdateWalletData, which also refreshes the claim notice.
 */
#include "game/web3/SEIWalletManager.h"

#include <exception>
#include <map>

#include "game/account/PlayerDataManager.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/NoticeManager.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/hud/UIViewName.h"
#include "game/level/characters/pet/PetController.h"
#include "game/shop/ShopIAPController.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/text/BoundedJson.h"

namespace Game::Web3 {

REGISTER_COMPONENT(SEIWalletManager);

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;
using Brisko::PlayFabAPI::APIManager;
using Brisko::PlayFabAPI::APIRequest;
using Brisko::PlayFabAPI::LoadingOption;
using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Dask::UI::UIInputBlockingPanel;
using Orl::Config::QuestProp;
namespace API = Orl::PlayFabAPI;

namespace {

constexpr int kRetryWaitMs = 5000;
// Five waits of 1000 ms leave about five seconds between two requests for the event settings.
constexpr int kPollWaitMs = 1000;
constexpr int kPollWaits = 5;
// Counted in waits of kPollWaitMs, so sign-in is given about one minute.
constexpr int kSignInWaits = 60;
// Each report adds 1 to the play-time quest, so this interval is what makes its unit a minute.
constexpr float kReportIntervalSeconds = 60.0f;
constexpr int kNoticeValue = 1;

// May be null, so callers test the result before using it.
Game::GameManager* LevelManager() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}
// Gives -1, the value for no pet, when there is no level or the level has no model yet.
int SavedPet() {
    auto* gm = LevelManager();
    return gm && gm->Model ? gm->Model->LoadPetsEquipped() : -1;
}
// The backend pointer is part of the test because PollEventConfig dereferences it right after
// asking.
bool SignedIn() {
    return !APIManager::CurrentPlayFabId().empty() && APIManager::Backend() != nullptr;
}

// How the client credits a report of each property.
enum class Rule { None, CountUp, Copy, CopyUpToTarget, ReachTarget };
// A property without a case of its own falls to ReachTarget, so a new one that counts or copies
// has to be added here. Those under None get no credit from the client at all.
Rule RuleOf(QuestProp prop) {
    switch (prop) {
        case QuestProp::None:
        case QuestProp::JoinChannel:
        case QuestProp::DailyLogin:
        case QuestProp::InviteFriend:
            return Rule::None;
        case QuestProp::BitgetWallet:
        case QuestProp::PlayTime_X_Minutes:
            return Rule::CountUp;
        case QuestProp::CompleteDailyQuest:
            return Rule::Copy;
        case QuestProp::FullyUpgradeWorld_1:
        case QuestProp::FullyUpgradeWorld_2:
            return Rule::CopyUpToTarget;
        default:
            return Rule::ReachTarget;
    }
}

// A function-local static, so the values outlive any one manager and a report made before the
// wallet exists can still be read later.
std::map<QuestProp, int>& LastReports() {
    static std::map<QuestProp, int> values;
    return values;
}

// Bad JSON and a member of the wrong type both arrive as exceptions and both end as nullopt. For
// the event settings that leaves the field empty, and the poll asks again.
template <class T>
std::optional<T> ParseRecord(const std::string& text, const char* what) {
    try {
        return Platform::BoundedJson::ParseOrThrow(text).get<T>();
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[SEIWalletManager] ") + what + " is malformed: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

// False is the fallback when the remote configuration gives no value. The setting is read on each
// call, not remembered.
bool SEIWalletManager::Enabled() {
    return FirebaseManager::Instance().GetBoolConfig(RemoteConfigKey::enable_web3, false);
}

// DEV builds read a key of their own, so test settings can sit beside the live ones in the same
// title data.
std::string SEIWalletManager::EventConfigKey() {
    return APIRequest::Version == "DEV" ? "ConfigSEIEvent_Dev" : "ConfigSEIEvent";
}

std::string SEIWalletManager::ReferralConfigKey() {
    return APIRequest::Version == "DEV" ? "ConfigSEIReferral_Dev" : "ConfigSEIReferral";
}

void SEIWalletManager::Start() {
    HookPlayerData();
}

void SEIWalletManager::OnDestroy() {
    // Cancelled first, as the poll, the check, the quest sends and the reporter were all started
    // under this token.
    _life.Cancel();
    // The stored pointer may belong to a level that is already gone, so it is only compared with
    // the current level's manager and is dereferenced just when the two match.
    if (auto* gm = static_cast<Game::GameManager*>(_progressSubscribedTo); gm && gm == LevelManager())
        gm->PROGRESS_CHANGED() -= {this, &SEIWalletManager::OnProgressChanged};
    _progressSubscribedTo = nullptr;
    // HookPlayerData installs its hook only where none is set, so clearing it here lets a later
    // manager install its own.
    if (auto* data = Game::Account::PlayerDataManager::Registered()) data->UpdateWalletData = nullptr;
    ManualSingletonMono::OnDestroy();
}

void SEIWalletManager::HookPlayerData() {
    // Grant records of other server replies (token purchases) carry the wallet record too.
    if (auto* data = Game::Account::PlayerDataManager::Registered(); data && !data->UpdateWalletData) {
        // The hook looks the manager up at each call instead of capturing this, so it does nothing
        // when no manager is registered.
        data->UpdateWalletData = [](const nlohmann::json& record) {
            if (auto* wallet = SEIWalletManager::Registered()) wallet->UpdateWalletDataJson(record);
        };
    }
}

// ---- properties ------------------------------------------------------------------------------

bool SEIWalletManager::IsWalletAvailable() const {
    // Both parts are needed: a fetch can succeed without bringing a record, and a record can
    // arrive through another reply before the check has finished.
    return _isInitSEIWallet && _SEIWalletData.has_value();
}

// Three things must hold together: the check is done, the wallet's email is confirmed, and the
// account's contact and login emails are filled in and equal. The comparison is exact, so a
// difference in letter case counts as different.
bool SEIWalletManager::IsWalletLinkedEmail() const {
    if (!_isInitSEIWallet || !_SEIWalletData || !_SEIWalletData->Email || !_accountEmailsData) return false;
    const auto& email = *_SEIWalletData->Email;
    const auto& info = *_accountEmailsData;
    return !email.EmailAddress.empty() && email.VerificationStatus == "Confirmed" &&
           !info.ContactEmail.empty() && !info.LoginEmail.empty() && info.ContactEmail == info.LoginEmail;
}

// Asks only about the account's contact email; unlike IsWalletLinkedEmail it needs neither a login
// email nor an email in the wallet record.
bool SEIWalletManager::IsContactEmailConfirmed() const {
    return _isInitSEIWallet && _SEIWalletData && _accountEmailsData &&
           !_accountEmailsData->ContactEmail.empty() && _accountEmailsData->VerificationStatus == "Confirmed";
}

// ---- event settings --------------------------------------------------------------------------

void SEIWalletManager::GetEventConfig() {
    // One poll for the life of the game: every level load asks, the running poll answers them all.
    // With the feature off no server call is made at all.
    if (_eventConfigPolling || configSEIEvent) return;
    // Declared before the task so that the poll starts under the token OnDestroy cancels.
    Platform::Async::CancellationToken::Use use(_life.Token());
    Platform::Async::Forget(PollEventConfig());
}

// The test comes before each wait, so a player already signed in goes on without delay. SignedIn
// is asked once more at the end, so a sign-in during the last wait still counts.
Platform::Async::Task<bool> SEIWalletManager::WaitForSignIn() {
    for (int i = 0; i < kSignInWaits && !SignedIn(); ++i) co_await Platform::Async::Delay(kPollWaitMs);
    co_return SignedIn();
}

Platform::Async::Task<void> SEIWalletManager::PollEventConfig() {
    _eventConfigPolling = true;
    // Clears the flag on every way out, early returns and exceptions included. Without it, a poll
    // that stopped for lack of sign-in would block later calls to GetEventConfig.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_eventConfigPolling};
    if (!co_await WaitForSignIn() || !Enabled()) co_return;
    // Only the event settings end the loop; the referral settings come along in the same answer.
    // Signing out ends it too, which also keeps Backend() from being used when it is null.
    while (!configSEIEvent && SignedIn()) {
        // The answer comes through a callback that may run after this object is gone, so the
        // callback holds a handle and not this.
        Platform::Handle<SEIWalletManager> self(this);
        const std::string eventKey = EventConfigKey();
        const std::string referralKey = ReferralConfigKey();
        APIManager::Backend()->GetTitleData(
            {},
            [self, eventKey, referralKey](const std::map<std::string, std::string>& data) {
                auto* me = self.Get();
                if (!me) return;
                if (auto it = data.find(eventKey); it != data.end())
                    me->configSEIEvent = ParseRecord<ConfigSEIEvent>(it->second, "the wallet event settings");
                else
                    Game::Log::Info("No LiveOpsConfig!");
                if (auto it = data.find(referralKey); it != data.end())
                    me->configSEIReferral =
                        ParseRecord<ConfigSEIReferral>(it->second, "the wallet referral settings");
                else
                    Game::Log::Info("No LiveOpsConfig!");
            },
            [](const Platform::Backend::BackendError& error) {
                Game::Log::Error("Error getting titleData: " + error.Report());
            });
        // Stops waiting as soon as the callback has stored the settings. If the key was missing,
        // the text malformed or the call failed, the loop asks again after the five waits.
        for (int i = 0; i < kPollWaits && !configSEIEvent; ++i) co_await Platform::Async::Delay(kPollWaitMs);
    }
}

// ---- the start-of-play check -------------------------------------------------------------------

void SEIWalletManager::CheckEmailLinked(int times) {
    Platform::Async::CancellationToken::Use use(_life.Token());
    Platform::Async::Forget(CheckEmailLinkedAsync(times));
}

// A check started with times 1 that fails waits five seconds and runs once more as 2; when that
// fails as well, the condition at the end stops the chain. Only a successful fetch leads to
// OnWalletChecked.
Platform::Async::Task<void> SEIWalletManager::CheckEmailLinkedAsync(int times) {
    Platform::Handle<SEIWalletManager> self(this);
    // The first level loads while the sign-in and the remote values still come: the check waits
    // for the sign-in a while, then asks whether the feature is on. Off, there is nothing to retry.
    if (!co_await WaitForSignIn() || !Enabled()) co_return;
    bool ok = false;
    // The lambda writes to a local by reference, which holds because RequestWallet is awaited here
    // and so finishes before ok goes out of scope.
    co_await RequestWallet([&ok](bool fetched, const void*) { ok = fetched; }, false);
    auto* me = self.Get();
    if (!me) co_return;
    if (ok) {
        me->OnWalletChecked();
        co_return;
    }
    Game::Log::Error("Fail to get wallet data, number of try: " + std::to_string(times));
    co_await Platform::Async::Delay(kRetryWaitMs);
    // The handle is asked again, since the manager may have been destroyed during the wait.
    if (times <= 1 && self.Get()) self.Get()->CheckEmailLinked(times + 1);
}

void SEIWalletManager::OnWalletChecked() {
    auto* gm = LevelManager();
    const int unlock =
        FirebaseManager::Instance().GetIntConfig(RemoteConfigKey::unlock_sei, Orl::OrlDefine::Unlock_SEI);
    // Only a player in Hotel 1 who has not prestiged there has to wait. With an unlock value of
    // 20, such a player at progress 12 waits for 20, while one in Hotel 2 gets the button at once,
    // as happens too when there is no level or model to ask.
    const bool waitForProgress = gm && gm->Model && gm->Model->LoadProgress() < unlock &&
                                 gm->Model->Hotel == 1 && gm->Model->GetPrestigeResetTimes(1) < 1;
    if (waitForProgress) {
        // One subscription per level, however many checks that level makes.
        if (_progressSubscribedTo != gm) {
            gm->PROGRESS_CHANGED() += {this, &SEIWalletManager::OnProgressChanged};
            _progressSubscribedTo = gm;
        }
    } else {
        ShowWalletButton();
    }
    // Opens the gate that IsWalletAvailable, the email checks and UpdateQuestProgress test; until
    // this point quest reports are not credited to the wallet.
    _isInitSEIWallet = true;
    if (_SEIWalletData && _SEIWalletData->Email && _SEIWalletData->Email->VerificationStatus == "Confirmed")
        Initialization();
}

void SEIWalletManager::OnProgressChanged(int progress) {
    // The threshold is read anew on each change, so a remote value that arrives after the
    // subscription is still honoured.
    const int unlock =
        FirebaseManager::Instance().GetIntConfig(RemoteConfigKey::unlock_sei, Orl::OrlDefine::Unlock_SEI);
    if (progress >= unlock) ShowWalletButton();
}

void SEIWalletManager::ShowWalletButton() {
    using Game::UI::UIGameViewManager;
    // The check can finish when no game view is up; then nothing is shown.
    if (!UIGameViewManager::IsInstanceValid()) return;
    auto* view = UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>(
        ToString(Game::UI::UIViewName::GamePlay));
    if (view) view->ToggleUIElement(Game::UI::UIElement::SEIWallet, true);
}

// ---- the wallet fetch --------------------------------------------------------------------------

Platform::Async::Task<void> SEIWalletManager::RequestWallet(WalletCallback callback, bool loading) {
    // Holds the callback by reference, which is valid because the parameter lives in this
    // coroutine's frame. An empty callback is allowed, and the second argument is null in every
    // call.
    auto answer = [&callback](bool ok) {
        if (!callback) return;
        // The caller's own work must not make it hear a second answer.
        try {
            callback(ok, nullptr);
        } catch (const std::exception& e) {
            Game::Log::Error(std::string("[SEIWalletManager] the wallet callback failed: ") + e.what());
        }
    };
    if (!Enabled() || !SignedIn()) {
        answer(false);
        co_return;
    }
    // Taken before the first await, because members may only be touched afterwards through a
    // handle that still resolves.
    Platform::Handle<SEIWalletManager> self(this);
    if (loading) UIInputBlockingPanel::Show(true);
    auto wallet = co_await APIManager::CallFunction<API::SEIInternalWalletInfoResponse>(
        API::SEIInternalWalletInfoRequest(), false, LoadingOption::Empty);
    // The email call has a try of its own, so its failure does not spoil a wallet answer that did
    // arrive.
    std::optional<API::GetAccountEmailInfoResponse> emails;
    try {
        emails = co_await APIManager::CallFunction<API::GetAccountEmailInfoResponse>(
            API::GetAccountEmailInfoRequest(), false, LoadingOption::Empty);
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[SEIWalletManager] GetAccountEmailInfo: ") + e.what());
    }
    // Hidden before the handle is tested, so input is not left blocked when the manager has gone
    // meanwhile.
    if (loading) UIInputBlockingPanel::Hide();
    auto* me = self.Get();
    if (!me) {
        answer(false);
        co_return;
    }
    // Stored before the wallet's error is looked at, so good email data is kept even if the wallet
    // call failed. A failed email call leaves the previous data in place.
    if (emails && emails->Error.empty()) me->_accountEmailsData = std::move(*emails);
    if (!wallet.Error.empty()) {
        Game::Log::Error("Fetch SEIInternalWalletInfo Fail, Error: " + wallet.Error);
        answer(false);
        co_return;
    }
    bool ok = false;
    try {
        std::optional<SEIWalletData> record;
        // An answer without a record and without an error still counts as success: the held wallet
        // is cleared and the caller hears true.
        if (wallet.SEIWalletData) record = wallet.SEIWalletData->get<SEIWalletData>();
        me->UpdateWalletData(std::move(record));
        me->GetPetList();
        ok = true;
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("Fetch SEIInternalWalletInfo Fail, Error: ") + e.what());
    }
    answer(ok);
    // Asked once more because the caller's callback has just run and may have destroyed the
    // manager. It comes after the new record and email data are stored, as the reward test reads
    // both.
    if (auto* still = self.Get()) still->CheckSEICreatedRewardNoAds();
}

// Replaces the whole record, so references into the old quest list are invalid afterwards. The
// notice comes last because it is worked out from the new record.
void SEIWalletManager::UpdateWalletData(std::optional<SEIWalletData> record) {
    _SEIWalletData = std::move(record);
    if (auto* gm = LevelManager(); gm && gm->Model) gm->Model->SetChanged();
    NoticeQuestClaimable();
}

// A JSON null clears the wallet, while a malformed record leaves the old one untouched, since the
// conversion throws before UpdateWalletData is entered.
void SEIWalletManager::UpdateWalletDataJson(const nlohmann::json& record) {
    try {
        UpdateWalletData(record.is_null() ? std::nullopt
                                          : std::optional<SEIWalletData>(record.get<SEIWalletData>()));
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[SEIWalletManager] a wallet record is malformed: ") + e.what());
    }
}

bool SEIWalletManager::AnyQuestClaimable() const {
    if (!_SEIWalletData || !_SEIWalletData->Quest) return false;
    for (const auto& q : _SEIWalletData->Quest->List)
        if (q.Progress >= q.Target && !q.Claimed) return true;
    return false;
}

// The event is also sent, with 0, when nothing can be claimed, so the notice hears of both states.
void SEIWalletManager::NoticeQuestClaimable() {
    auto* notices = Game::UI::NoticeManager::Registered();
    if (!notices) return;
    notices->TriggerEvent(Game::UI::Notice::SEIWalletQuestClaim, AnyQuestClaimable() ? kNoticeValue : 0);
}

// The answer is dropped on purpose with the cast; the caller learns only that the call has ended.
Platform::Async::Task<void> SEIWalletManager::SendDummyTransaction(std::string eventName) {
    if (!Enabled() || !SignedIn()) co_return;
    (void)co_await APIManager::CallFunction<API::SEIDummyTransactionResponse>(
        API::SEIDummyTransactionRequest(std::move(eventName)), false, LoadingOption::Empty);
}

// Runs after each successful or malformed wallet answer, so the HasPurchasedRemoveAdsPack test is
// what keeps the grant and its popup from coming again.
void SEIWalletManager::CheckSEICreatedRewardNoAds() {
    auto* shop = Game::Shop::ShopIAPController::Registered();
    if (!IsWalletLinkedEmail() || !shop || shop->HasPurchasedRemoveAdsPack()) return;
    shop->PurchasedRemovedAdsPack();
    auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
    param->ListItems.emplace_back(Orl::OrlItemType::NoAds, 1);
    Dask::UI::UIManager::ShowPopup("Rewards", param);
}

// ---- partner quests ----------------------------------------------------------------------------

void SEIWalletManager::Report(QuestProp prop, int value) {
    // Stored before the manager is looked up, so the value is kept for QuestProgress even when
    // there is no manager to credit it.
    LastReports()[prop] = value;
    if (auto* wallet = Registered()) wallet->UpdateQuestProgress(prop, {value});
}

// A property that was not reported since the program started gives 0.
int SEIWalletManager::QuestProgress(QuestProp prop) {
    auto it = LastReports().find(prop);
    return it == LastReports().end() ? 0 : it->second;
}

// Credits the matching quests in the local record at once, then sends them to the server in the
// background. Nothing happens before the wallet check is done or while the record has no quest
// list.
void SEIWalletManager::UpdateQuestProgress(QuestProp prop, std::vector<int> parameters) {
    if (!Enabled() || !_isInitSEIWallet || !_SEIWalletData || !_SEIWalletData->Quest) return;
    const Rule rule = RuleOf(prop);
    if (rule == Rule::None) return;
    const bool needsParameter = rule != Rule::CountUp;
    // Guards the front() below, which is undefined on an empty vector. CountUp needs no value,
    // which is why ReportMinutes can pass an empty list.
    if (needsParameter && parameters.empty()) return;
    const int parameter = needsParameter ? parameters.front() : 0;
    std::vector<Orl::QuilloQuestProgress> sent;
    bool changed = false;
    for (auto& q : _SEIWalletData->Quest->List) {
        // Several entries may share one property, so the loop does not stop at the first match.
        if (!q.record() || q.prop() != prop) continue;
        int next = q.Progress;
        switch (rule) {
            case Rule::CountUp:
                // At 4 of 5 a report gives 5; the next gives min(6, 5) = 5, which is no change.
                next = std::min(q.Progress + 1, q.Target);
                break;
            case Rule::Copy:
                // Not capped: a report of 7 for a target of 5 is stored as 7.
                next = parameter;
                break;
            case Rule::CopyUpToTarget:
                // The same report of 7 for a target of 5 is stored as 5 here.
                next = std::min(parameter, q.Target);
                break;
            case Rule::ReachTarget:
                // Only a report equal to Target completes the quest: for a target of 5, a report
                // of 4 leaves the progress as it was.
                if (parameter == q.Target) next = q.Target;
                break;
            case Rule::None:
                break;
        }
        if (next != q.Progress) changed = true;
        q.Progress = next;
        // Unchanged matches are listed too, so they go along when another entry did change. The
        // false marks a progress report, where ClaimQuest sends true.
        sent.push_back({q.ID, next, false});
    }
    // Saves a server call when no entry moved, as for a play-time quest that already reached its
    // target.
    if (!changed) return;
    Platform::Handle<SEIWalletManager> self(this);
    Platform::Async::CancellationToken::Use use(_life.Token());
    // The handle and list are parameters, not captures, because parameters are copied into the
    // coroutine's frame while captures would die with this temporary lambda at the first
    // suspension.
    Platform::Async::Forget([](Platform::Handle<SEIWalletManager> self,
                               std::vector<Orl::QuilloQuestProgress> list) -> Platform::Async::Task<void> {
        auto reply = co_await APIManager::CallFunction<API::SEIQuestCompleteResponse>(
            API::SEIQuestCompleteRequest(list), false, LoadingOption::Empty);
        // The reply's record is only tested for presence; the progress shown stays the one set
        // above.
        if (!reply.SEIWalletData) {
            Game::Log::Error(reply.Error.empty() ? "UpdateQuestProgress: SEIWalletData is null"
                                                 : "UpdateQuestProgress: Response is null");
            co_return;
        }
        if (auto* me = self.Get()) me->NoticeQuestClaimable();
    }(self, std::move(sent)));
}

// Sends the claims, takes over the wallet record in the reply and shows the rewards of the quests
// the server lists as complete.
Platform::Async::Task<void> SEIWalletManager::ClaimQuest(std::vector<Orl::QuilloQuestProgress> list) {
    if (!Enabled()) co_return;
    Platform::Handle<SEIWalletManager> self(this);
    UIInputBlockingPanel::Show(true);
    // An empty list stands for all entries not yet claimed, each sent with the progress held here.
    if (list.empty() && _SEIWalletData && _SEIWalletData->Quest)
        for (const auto& q : _SEIWalletData->Quest->List)
            if (!q.Claimed) list.push_back({q.ID, q.Progress, true});
    auto reply = co_await APIManager::CallFunction<API::SEIQuestCompleteResponse>(
        API::SEIQuestCompleteRequest(list), false, LoadingOption::Empty);
    auto* me = self.Get();
    if (!reply.Error.empty()) {
        Game::Log::Error("SEIQuestComplete Error");
    } else if (me) {
        try {
            std::optional<SEIWalletData> record;
            if (reply.SEIWalletData) record = reply.SEIWalletData->get<SEIWalletData>();
            me->UpdateWalletData(std::move(record));
            // Rewards are summed from the design table by the ids the server returned, not by
            // those sent; an id without a record adds nothing. Two quests worth 10 points and 5
            // gems, and 20 points and no gems, show 30 points and 5 gems.
            if (!reply.TotalQuestComplete.empty()) {
                double points = 0;
                int gems = 0;
                for (int id : reply.TotalQuestComplete) {
                    if (auto* r = Orl::Config::ConfigManager::configQuilloQuest.GetById(id)) {
                        points += r->VyPoint;
                        gems += r->Gem;
                    }
                }
                Orl::OrlItem pointsItem(Orl::OrlItemType::OskrelToken, points);
                Orl::OrlItem gemItem(Orl::OrlItemType::Gem, gems);
                // Gems are added to the player's resources here, while the points are only shown
                // in the popup.
                if (auto* gm = LevelManager(); gm && gems > 0)
                    gm->AddAResource(gemItem, Orl::ResourceSource::SEIWalletQuest,
                                     Orl::ResourceCategory::Reward, Orl::Booster::None);
                auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
                param->ListItems = {pointsItem, gemItem};
                Dask::UI::UIManager::ShowPopup("Rewards", param);
            }
        } catch (const std::exception& e) {
            Game::Log::Error(e.what());
        }
    }
    // Stands outside the try, so input is released even when the record was malformed or the
    // manager has gone.
    UIInputBlockingPanel::Hide();
}

// Tells the caller how it ended: Off when the feature is disabled, Failed when the call reports an
// error, Refused when the reply carries an error key or no record, and Confirmed otherwise.
Platform::Async::Task<ReferralOutcome> SEIWalletManager::ConfirmReferral(std::string code) {
    if (!Enabled()) co_return ReferralOutcome::Off;
    Platform::Handle<SEIWalletManager> self(this);
    UIInputBlockingPanel::Show(true);
    auto reply = co_await APIManager::CallFunction<API::SEIRefferalConfirmResponse>(
        API::SEIRefferalConfirmRequest(std::move(code)), true, LoadingOption::LoadingIcon);
    // Input is released before the message box or reward popup below is shown, as both are for the
    // player to answer.
    UIInputBlockingPanel::Hide();
    const auto title = TextLocalizer::GetString("txtTReferral", LocalizationCategory::Task);
    auto refuse = [&title](const std::string& text) {
        Dask::UI::UIManager::ShowMessageBox({Dask::UI::MessageBoxType::OK, title, text, {}});
    };
    if (!reply.Error.empty()) {
        refuse(TextLocalizer::GetString("txtReferralError", LocalizationCategory::Task));
        co_return ReferralOutcome::Failed;
    }
    auto* me = self.Get();
    if (!me || !reply.SEIWalletData || !reply.ErrorKey.empty()) {
        // The server's ErrorKey is itself a text key; without one the general referral message is
        // shown.
        refuse(TextLocalizer::GetString(reply.ErrorKey.empty() ? "txtReferralError" : reply.ErrorKey));
        co_return ReferralOutcome::Refused;
    }
    me->UpdateWalletDataJson(*reply.SEIWalletData);
    auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
    // The amount comes from the referral settings the event poll fetched, not from the reply, so
    // it shows 0 if they have not arrived.
    const double points = me->configSEIReferral ? me->configSEIReferral->ReferralEarnPoint : 0.0;
    param->ListItems.emplace_back(Orl::OrlItemType::OskrelToken, points);
    Dask::UI::UIManager::ShowPopup("Rewards", param);
    co_return ReferralOutcome::Confirmed;
}

// ---- the play-time reporter --------------------------------------------------------------------

void SEIWalletManager::Initialization() {
    // Every level load and refresh confirms the wallet again; one reporter serves them all.
    if (_reporterRunning) return;
    // Set before the task starts and not cleared when a later check calls again, so play time is
    // not counted twice a minute.
    _reporterRunning = true;
    Platform::Async::CancellationToken::Use use(_life.Token());
    Platform::Async::Forget(RunReporter());
}

Platform::Async::Task<void> SEIWalletManager::RunReporter() {
    Platform::Handle<SEIWalletManager> self(this);
    for (;;) {
        // The wait comes first, so the first credit falls a full minute after the start and not at
        // once.
        co_await Platform::Async::WaitForSecondsRealtime(kReportIntervalSeconds);
        // Ends the endless loop when the manager has been destroyed during the wait.
        auto* me = self.Get();
        if (!me) co_return;
        me->ReportMinutes();
    }
}

void SEIWalletManager::ReportMinutes() {
    if (!IsWalletAvailable()) return;
    // Each property is handled by a call of its own, so one can be sent while the other has
    // nothing new.
    UpdateQuestProgress(QuestProp::PlayTime_X_Minutes, {});
    UpdateQuestProgress(QuestProp::BitgetWallet, {});
}

// ---- wallet pets -------------------------------------------------------------------------------

int SEIWalletManager::EquippedPet() {
    // The manager's own value wins while there is one; without it the answer comes from the
    // level's save.
    if (IsInstanceValid()) return Instance()->_equippedPet;
    return SavedPet();
}

void SEIWalletManager::SetEquippedPet(int id) {
    // Any negative id is folded into -1, so the manager and the save use one value for no pet.
    if (id < 0) id = -1;
    if (IsInstanceValid()) Instance()->_equippedPet = id;
    if (auto* gm = LevelManager(); gm && gm->Model) gm->Model->SavePetsEquipped(id);
}

// Copies the saved choice into the manager, whose own value EquippedPet would otherwise go on
// returning.
void SEIWalletManager::LoadLocalPets() {
    if (IsInstanceValid()) Instance()->_equippedPet = SavedPet();
}

// An id the table does not know gives the default pet, with id -1 and no attributes.
SEIPets SEIWalletManager::LocalPet(int id) {
    SEIPets pet;
    auto* row = Orl::Config::ConfigManager::ConfigPet.GetById(id);
    if (!row) return pet;
    pet.id = id;
    pet.rarity_id = row->Rarity;
    pet.level = row->Level;
    const auto& ids = row->LstAttributeId();
    const auto& rarities = row->LstAtrributeRarirty();
    // The two lists are paired by index. With three ids and two rarities, the third attribute gets
    // rarity 0 instead of a read past the end.
    for (size_t i = 0; i < ids.size(); ++i)
        pet.attributes.push_back({ids[i], i < rarities.size() ? rarities[i] : 0});
    return pet;
}

void SEIWalletManager::SwapPets() {
    auto* gm = LevelManager();
    auto* pet = gm ? gm->PetController : nullptr;
    const int id = EquippedPet();
    // With no pet chosen, or no controller or view in the level yet, the current model is left as
    // it is.
    if (id < 0 || !pet || !pet->View()) return;
    SEIPets record = LocalPet(id);
    // A pet the table does not know keeps its id, so the save's choice is not lost.
    record.id = id;
    pet->SetCurrentPet(record);
    pet->View()->SwapModel(id);
}

}  // namespace Game::Web3
