// The wallet hub opened over a wallet record of 50 partner quests: the quest list built in its
// sections and the rows in sight set up, the account and referral texts filled.
#include <benchmark/benchmark.h>

#include "bench/PopupBenchSupport.h"
#include "game/core/config/ConfigManager.h"
#include "game/web3/SEIWalletManager.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {

// Makes a record with each section filled, so the hub has an account, points, referees and quests
// to show. The values are given by position, so reordering the fields of these structs can change
// their meaning here without a compile error.
Game::Web3::SEIWalletData FiftyQuests() {
    Game::Web3::SEIWalletData data;
    data.Email = Game::Web3::SEIWalletDataEmail{"bench@example.com", "Confirmed"};
    data.Wallet = Game::Web3::SEIWalletDataWallet{"0x0123456789abcdef0123456789abcdef01234567", 0};
    data.Points = Game::Web3::SEIWalletDataPoints{12.5f, 3};
    data.Referees = std::vector<Game::Web3::SEIWalletReferee>{{"FRIEND1", 1.5f}, {"FRIEND2", 2}};
    Game::Web3::SEIWalletQuest quests;
    for (int i = 0; i < 50; ++i) {
        // The ids run from 1 to 16 and start over: i = 15 gives 16 and i = 16 gives 1 again. Fifty
        // quests make three full rounds plus ids 1 and 2.
        const int id = 1 + i % 16;  // every row of the shipped table
        // The remainders vary the rows: one value cycles through 0 to 3 beside a fixed 3, and the
        // last flag is set for every seventh quest.
        quests.List.push_back({false, "", id, i % 4, 3, i % 7 == 0});
    }
    data.Quest = quests;
    return data;
}

void BM_WalletHubOpen50Quests(benchmark::State& state) {
    Application::ResetForTests();
    Dask::UI::UIManager::ResetForTests();
    Localization::LoadFromContent();
    Orl::Config::ConfigManager::Init();
    PopupBench::MakePopupLayer();
    auto* wallet = GameObject::Create("Wallet")->AddComponent<Game::Web3::SEIWalletManager>();
    // The record and the e-mail details are both handed over before the popup is opened and timed.
    wallet->UpdateWalletData(FiftyQuests());
    Orl::PlayFabAPI::GetAccountEmailInfoResponse info;
    info.ContactEmail = info.LoginEmail = "bench@example.com";
    info.VerificationStatus = "Confirmed";
    wallet->SetAccountEmailsData(info);
    PopupBench::TimeOpenAndClose(state, "SEIWalletTask");
    // These managers keep static state that outlasts the function, so it is cleared for whichever
    // benchmark runs next.
    Dask::UI::UIManager::ResetForTests();
    Game::Web3::SEIWalletManager::ResetForTests();
    Application::ResetForTests();
}
BENCHMARK(BM_WalletHubOpen50Quests)->Unit(benchmark::kMicrosecond);

}  // namespace
