#pragma once
// The web3 wallet feature: the player's wallet account as the game's server reports it, the
// account's e-mail state, the wallet event and referral settings of title data, partner-quest
// reports and claims, the play-time reporter and the wallet pets. Every point and reward is the
// server's decision: the client reports what happened, stores the record the server returns and
// shows it. With "enable_web3" off nothing is sent.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/account/CloudFunctionRecords.h"
#include "game/core/config/QuestProp.h"
#include "game/web3/SEIPets.h"
#include "game/web3/SEIWalletData.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Game::Web3 {

// How a referral code fared.
enum class ReferralOutcome { Off, Confirmed, Refused, Failed };

class SEIWalletManager : public Dask::Utils::ManualSingletonMono<SEIWalletManager> {
public:
    // (ok, ignored): the wallet fetch's answer.
    using WalletCallback = std::function<void(bool, const void*)>;

    void Start() override;
    void OnDestroy() override;

    const std::optional<SEIWalletData>& Data() const { return _SEIWalletData; }
    const std::optional<Orl::PlayFabAPI::GetAccountEmailInfoResponse>& AccountEmailsData() const {
        return _accountEmailsData;
    }
    const std::optional<ConfigSEIEvent>& EventConfig() const { return configSEIEvent; }
    const std::optional<ConfigSEIReferral>& ReferralConfig() const { return configSEIReferral; }
    const std::vector<SEIPets>& Pets() const { return _SEIPets; }
    bool IsInitialized() const { return _isInitSEIWallet; }

    bool IsWalletAvailable() const;
    // A confirmed wallet e-mail that is also the account's login and contact address.
    bool IsWalletLinkedEmail() const;
    bool IsContactEmailConfirmed() const;

    // Reads the event and referral settings of title data; asks again every 5 s while the event
    // record is missing and the player is signed in. One poll at a time, however often called.
    void GetEventConfig();
    // The start-of-play check: fetches the wallet (at most three tries, 5 s apart) and shows the
    // HUD wallet button at its unlock.
    void CheckEmailLinked(int times);
    // Fetches the wallet record and the e-mail info. The callback, when given, runs exactly once:
    // false when the feature is off, nobody is signed in or the fetch failed.
    Platform::Async::Task<void> RequestWallet(WalletCallback callback, bool loading);
    // Stores the record (none too) and re-evaluates the claim notice.
    void UpdateWalletData(std::optional<SEIWalletData> record);
    // A wallet record as JSON (grant records of other server replies); a malformed one is logged
    // and changes nothing.
    void UpdateWalletDataJson(const nlohmann::json& record);
    // Stores the account's e-mail state as the server last reported it.
    void SetAccountEmailsData(std::optional<Orl::PlayFabAPI::GetAccountEmailInfoResponse> info) {
        _accountEmailsData = std::move(info);
    }
    void NoticeQuestClaimable();
    // Whether some quest shows Claim: progress at or above its target, not claimed yet.
    bool AnyQuestClaimable() const;
    Platform::Async::Task<void> SendDummyTransaction(std::string eventName);
    void CheckSEICreatedRewardNoAds();

    // Credits the quests of that property and reports them; nothing is sent when nothing
    // changed. Fire and forget.
    void UpdateQuestProgress(Orl::Config::QuestProp prop, std::vector<int> parameters);
    // The level's reports: to the wallet in the scene when there is one. The last value reported
    // for each property is kept for a look.
    static void Report(Orl::Config::QuestProp prop, int value);
    static int QuestProgress(Orl::Config::QuestProp prop);
    // Claims the listed quests (all unclaimed ones for an empty list); the server decides which
    // pay; their gems are granted and the rewards shown.
    Platform::Async::Task<void> ClaimQuest(std::vector<Orl::QuilloQuestProgress> list);
    // Sends a friend's referral code: a confirmed code stores the returned record and shows the
    // referral points; a refusal or a failure shows why (the popup decides what to close).
    Platform::Async::Task<ReferralOutcome> ConfirmReferral(std::string code);

    // The play-time reporter: one for the life of the game, however often asked.
    void Initialization();
    void ReportMinutes();
    bool ReporterRunning() const { return _reporterRunning; }
    bool EventConfigPolling() const { return _eventConfigPolling; }

    // The wallet pets: the list keeps its content (no server keeps wallet pets yet).
    void GetPetList() {}
    // The equipped pet's id; below 0 when none. The wallet in the scene holds it; without one (a level
    // run on its own) the saved choice answers.
    static int EquippedPet();
    // Equips that pet (-1: none) and keeps the choice in the save.
    static void SetEquippedPet(int id);
    // The equipped one is the save's choice, read when a level's pet is made.
    static void LoadLocalPets();
    // The wallet record of the pet of that id; id -1 when the pet table has no such row.
    static SEIPets LocalPet(int id);
    // With a pet equipped and the level's pet there: the pet takes its record and wears its model.
    static void SwapPets();

    // The settings' keys by host version ("ConfigSEIEvent" or, on DEV, "ConfigSEIEvent_Dev").
    static std::string EventConfigKey();
    static std::string ReferralConfigKey();
    static bool Enabled();

private:
    Platform::Async::Task<void> PollEventConfig();
    // True once somebody is signed in; false after a minute without.
    static Platform::Async::Task<bool> WaitForSignIn();
    Platform::Async::Task<void> CheckEmailLinkedAsync(int times);
    Platform::Async::Task<void> RunReporter();
    void OnWalletChecked();
    void ShowWalletButton();
    void OnProgressChanged(int progress);
    void HookPlayerData();

    std::optional<SEIWalletData> _SEIWalletData;
    std::optional<Orl::PlayFabAPI::GetAccountEmailInfoResponse> _accountEmailsData;
    bool _isInitSEIWallet = false;
    std::optional<ConfigSEIEvent> configSEIEvent;
    std::optional<ConfigSEIReferral> configSEIReferral;
    std::vector<SEIPets> _SEIPets;
    int _equippedPet = -1;

    bool _reporterRunning = false;
    bool _eventConfigPolling = false;
    void* _progressSubscribedTo = nullptr;
    // Outlives the levels: the reporter and the pollers end with the wallet, not with a level.
    Platform::Async::CancellationSource _life;
};

}  // namespace Game::Web3
