// Booted the executable's way from a fresh data folder to play, the game has every seam wired, each
// to the implementation named here: a new seam without its row, a seam the wiring forgot, or one
// wired to something else fails by its name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/core/level/GameManager.h"
#include "game/level/characters/PlayerController.h"
#include "game/states/GamePlayState.h"
#include "kit/core/seams/Seam.h"
#include "platform/ui/PointerScript.h"
#include "tests/play/AppRunSupport.h"

namespace {

// Seam name -> the implementation the running game holds in it.
const std::map<std::string, std::string>& ExpectedWiring() {
    static const std::map<std::string, std::string> wiring{
        // The game's start: the kit's seams.
        {"UIManager::Dialogs", "UIManagerDialogs"},
        {"UIButton::ActionListener", "UnheardButtonActions"},
        {"UIButton::Haptics", "GlobalEffectButtonHaptics"},
        {"BackButtonController::Quit", "ApplicationQuit"},
        {"APIManagerWrapper::Grants", "PlayerDataGrants"},
        {"APIManagerWrapper::Feedback", "InputBlockerCallFeedback"},
        {"LocalAccount::Source", "LocalPlayerDataAccount"},
        {"LocalCurrency::Analytics", "AnalyticsCurrencyLog"},
        {"DateUtils::Clock", "SystemUtcClock"},
        {"SyncManchine::Clock", "SystemUtcClock"},
        {"FrameClock::Clock", "EngineFrameClock"},
        // The game's start: the game's own.
        {"LevelServices::Texts", "LocalizationTexts"},
        {"GameModel::Clock", "SystemUtcClock"},
        {"ConfigRandom::Source", "ConfigRandomEngine"},
        {"BonusRules::RemoteSettings", "FirebaseRemoteSettings"},
        {"BonusRules::LiveEvent", "LiveOpsManagerStatus"},
        {"BonusController::Popup", "AdsRewardPopupOpener"},
        {"VIPController::RewardPopup", "AdsRewardPopupOpener"},
        {"UIWorldMapPopup::Travel", "WorldMapTravel"},
        {"OrlUtil::Resources", "ContentResourceLoader"},
        {"ConfigManager::LiveEvents", "LiveOpsEventOffers"},
        {"AttendanceCashBase::ShopPrices", "ShopCashPrices"},
        {"MailDeleteResponse::Mailbox", "PlayerMailbox"},
        {"AnalyticsManager::World", "GameAnalyticsWorld"},
        // The session's services.
        {"LocalNotification::Center", "DesktopLocalNotificationCenter"},
        // The play state's start.
        {"OrlUtil::Level", "PlayStateLevel"},
        {"LevelServices::ResourceAnalytics", "AnalyticsResourceLog"},
        {"LevelServices::Popups", "UIManagerPopupCloser"},
        {"LevelServices::DailyQuests", "DailyQuestReports"},
        {"LevelServices::SkillBuffs", "SkillTreeBuffs"},
        {"LevelServices::Prestige", "PrestigeBuffs"},
        {"UIGameView::Popups", "UIManagerGameScreenPopups"},
        {"ScriptedAutoPlay::Level", "PlayerAutoPlay"},
    };
    return wiring;
}

// The features still stood in for in play (seam name -> stand-in): each one built takes its row out.
const std::map<std::string, std::string>& ExpectedStandIns() {
    static const std::map<std::string, std::string> standIns{};
    return standIns;
}

class SeamWiring : public PlayTest::AppRunFixture {
protected:
    // From unwired seams, as a fresh process has them, to the play state.
    bool BootToPlay() {
        Dask::Core::Seams::ResetAll();
        start = StartApp(7);
        if (!start) return false;
        const bool playing = RunUntil([this] { return start->CurrentStateName() == "GamePlayState"; });
        OkMessageBoxes(5);
        return playing;
    }
    Game::GameStartBehaviour* start = nullptr;
};

TEST_F(SeamWiring, EverySeamIsWiredInPlayToTheImplementationItsRowNames) {
    ASSERT_TRUE(BootToPlay());
    std::set<std::string> seen;
    for (const auto* seam : Dask::Core::Seams::All()) {
        const std::string name(seam->Name());
        seen.insert(name);
        EXPECT_TRUE(seam->IsWired()) << name << " was left unwired (it holds " << seam->ImplementationName()
                                     << ")";
        const auto row = ExpectedWiring().find(name);
        if (row == ExpectedWiring().end()) {
            ADD_FAILURE() << name << " has no row in the wiring table (it holds "
                          << seam->ImplementationName() << ")";
            continue;
        }
        EXPECT_EQ(seam->ImplementationName(), row->second) << name;
    }
    for (const auto& [name, implementation] : ExpectedWiring())
        EXPECT_TRUE(seen.count(name)) << "the table names " << name << ", which is no seam";
}

TEST_F(SeamWiring, TheStandInsInPlayAreThoseOfTheFeaturesStillToCome) {
    ASSERT_TRUE(BootToPlay());
    std::map<std::string, std::string> standIns;
    for (const auto* seam : Dask::Core::Seams::All())
        if (seam->IsStandIn()) standIns.emplace(seam->Name(), seam->ImplementationName());
    EXPECT_EQ(standIns, ExpectedStandIns())
        << "a feature was built (take its row out) or a new stand-in came in (add it)";
}

// The platform's script player reaches the level's player through the kit's switch: the one
// path a replay's "auto" line takes.
TEST_F(SeamWiring, AScriptsAutoSwitchReachesThePlayerInPlay) {
    ASSERT_TRUE(BootToPlay());
    const auto gm = Game::States::GamePlayState::gameManager.lock();
    ASSERT_TRUE(gm && gm->Player.get());
    ASSERT_FALSE(gm->Player->IsAutoPlaying());
    std::string error;
    auto script = Platform::UI::PointerScript::Parse("0.1 auto on\n", error);
    ASSERT_TRUE(script) << error;
    Platform::UI::PointerScript::Play(std::move(*script));
    EXPECT_TRUE(RunUntil([&] { return gm->Player->IsAutoPlaying(); }, 60));
}

}  // namespace
