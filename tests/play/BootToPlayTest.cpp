#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <typeinfo>

#include "game/core/level/LevelServices.h"
#include "game/core/model/GameModel.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/CashModule.h"
#include "game/level/characters/UtilityModule.h"
#include "game/level/places/modules/EntityModule.h"
#include "game/level/places/modules/FishFootMassageModule.h"
#include "game/level/places/modules/ReceptionModule.h"
#include "game/level/places/modules/ReceptionParkingModule.h"
#include "game/level/places/modules/RestaurantModule.h"
#include "game/level/places/modules/SaunaModule.h"
#include "game/level/places/modules/ToiletModule.h"
#include "game/level/places/modules/UINotificationModule.h"
#include "game/level/places/modules/UISpritesModule.h"
#include "game/liveops/LiveOpsModule.h"
#include "game/progression/PrestigeManager.h"
#include "game/states/GameStateManager.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/audio/AudioManager.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/scenes/BriskoSceneManager.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIMessageBox.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Random.h"
#include "tests/play/BootSupport.h"

using Brisko::Analytics::AnalyticsManager;
using Game::States::GamePlayState;

namespace {

class BootToPlay : public PlayTest::BootFixture {
protected:
    // Boots and records each state the machine passes through.
    bool BootToPlayState(Game::GameStartBehaviour*& start) {
        start = Boot();
        if (!start) return false;
        onFrame = [this, start] {
            const std::string& name = start->CurrentStateName();
            if (!name.empty() && (states.empty() || states.back() != name)) states.push_back(name);
        };
        onFrame();
        return RunUntil([start] { return start->CurrentStateName() == "GamePlayState"; });
    }
    std::vector<std::string> states;
};

TEST_F(BootToPlay, PassesTheThreeStatesInOrderAndBuildsTheLevel) {
    Game::GameStartBehaviour* start = nullptr;
    ASSERT_TRUE(BootToPlayState(start)) << "stuck in " << start->CurrentStateName();
    EXPECT_EQ(states,
              (std::vector<std::string>{"GameInitializeState", "GameLoadLevelState", "GamePlayState"}));

    // The overlay: 0 at once, 10/30/40/50 while the managers start, the scene change from 50 up,
    // and 100 when play declares the scene ready; then it fades out.
    auto* overlay = start->OverlayLoading();
    ASSERT_NE(overlay, nullptr);
    const auto& history = overlay->PercentHistory();
    ASSERT_GE(history.size(), 6u);
    EXPECT_EQ(std::vector<int>(history.begin(), history.begin() + 5), (std::vector<int>{0, 10, 30, 40, 50}));
    EXPECT_EQ(history.back(), 100);
    EXPECT_TRUE(std::is_sorted(history.begin() + 5, history.end()))
        << "the scene change only moves the bar up";
    EXPECT_GE(*(history.begin() + 5), 50);
    RunFrames(60);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_FALSE(overlay->gameObject()->activeSelf()) << "faded out and deactivated";
    EXPECT_EQ(overlay->Alpha(), 0.0f);

    // The twelve level modules, in order, each with its view.
    auto* play =
        dynamic_cast<GamePlayState*>(start->Context()->Get<Game::States::GameStateManager>().Current());
    ASSERT_NE(play, nullptr);
    const std::vector<const std::type_info*> expected = {
        &typeid(Game::Level::ReceptionModule),        &typeid(Game::Level::EntityModule),
        &typeid(Game::Level::ReceptionParkingModule), &typeid(Game::Level::ToiletModule),
        &typeid(Game::Level::RestaurantModule),       &typeid(Game::Level::SaunaModule),
        &typeid(Game::LiveOps::LiveOpsModule),        &typeid(Game::Level::FishFootMassageModule),
        &typeid(Game::Level::UtilityModule),          &typeid(Game::Level::CashModule),
        &typeid(Game::Level::UISpritesModule),        &typeid(Game::Level::UINotificationModule)};
    ASSERT_EQ(play->LevelModules().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        auto& module = *play->LevelModules()[i];
        EXPECT_EQ(typeid(module), *expected[i]) << "module " << i;
    }
    EXPECT_NE(static_cast<Game::Level::CashModule&>(*play->LevelModules()[9]).View(), nullptr);
    EXPECT_NE(static_cast<Game::Level::ReceptionModule&>(*play->LevelModules()[0]).View(), nullptr);
    // The game screen opens its popups through the UI manager once play has started.
    EXPECT_TRUE(Game::UI::UIGameView::Popups.IsWired());
    EXPECT_EQ(Game::UI::UIGameView::Popups.ImplementationName(), "UIManagerGameScreenPopups");
    auto* views = Game::UI::UIGameViewManager::Instance();
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->GetCurrentView(), "GamePlay");
    EXPECT_TRUE(views->IsViewVisible(Game::UI::UIViewName::GamePlay));

    // Access points, player, summary and analytics.
    EXPECT_EQ(GamePlayState::moorvaleNum, 1);
    ASSERT_FALSE(GamePlayState::gameManager.expired());
    ASSERT_NE(play->Player(), nullptr);
    ASSERT_NE(play->Player()->View(), nullptr);
    EXPECT_NEAR(play->Player()->View()->transform()->eulerAngles().y, 180.0f, 0.01f);
    EXPECT_EQ(Platform::RunSummary::Get("state"), "GamePlayState");
    EXPECT_EQ(Platform::RunSummary::Get("world"), "1");
    auto events = AnalyticsManager::EventNames();
    auto at = [&](const char* name) {
        return std::find(events.begin(), events.end(), name) - events.begin();
    };
    EXPECT_LT(at("loading_start"), at("loading_end"));
    EXPECT_LT(at("loading_end"), static_cast<long>(events.size()));
    EXPECT_EQ(std::count(events.begin(), events.end(), "offline_detected_on_launch"), 0)
        << "online at once: no event";
    EXPECT_FALSE(HasWarning("Cannot find Object with type"))
        << "every singleton start-up uses is in the boot scene";
}

// The registry closes popups by name through the level's seam (the mount ad's popup once the mount
// is granted): in play the seam holds the UI's closer and really closes the popup.
TEST_F(BootToPlay, TheLevelsPopupSeamClosesThePopupItNames) {
    Game::GameStartBehaviour* start = nullptr;
    ASSERT_TRUE(BootToPlayState(start));
    ASSERT_EQ(Game::LevelServices::Popups.ImplementationName(), "UIManagerPopupCloser");
    ASSERT_TRUE(
        Dask::UI::UIManager::ShowPopup("Rewards", std::make_shared<Game::UI::UIRewardPopup::Param>()));
    RunFrames(60);
    auto* popup = Dask::UI::UIManager::GetTopVisiblePopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->gameObject()->name(), "Rewards");
    Game::LevelServices::Popups->HidePopup("Rewards");
    RunFrames(60);
    EXPECT_EQ(popup->VisibilityState(), Dask::UI::VisibilityState::Hidden);
}

// Every earn and spend through the level's registry reaches analytics with its kinds by name.
TEST_F(BootToPlay, TheLevelReportsEarnsAndSpendsToAnalytics) {
    Game::GameStartBehaviour* start = nullptr;
    ASSERT_TRUE(BootToPlayState(start));
    auto gm = GamePlayState::gameManager.lock();
    ASSERT_TRUE(gm);
    // Sent or still queued for the analytics service, in order.
    auto all = [] { return AnalyticsManager::AllEvents(); };
    const size_t before = all().size();
    gm->AddListResources({Orl::OrlItem(Orl::OrlItemType::Cash, 40, Orl::ResourceSource::Levelup,
                                       Orl::ResourceCategory::Reward, Orl::Booster::None)});
    gm->SubtractAResource(Orl::OrlItem(Orl::OrlItemType::Cash, 15), Orl::ResourceSink::SkipAdsReward,
                          Orl::ResourceCategory::Boost);
    const auto now = all();
    std::vector<AnalyticsManager::Event> added(now.begin() + static_cast<long>(before), now.end());
    auto value = [](const AnalyticsManager::Event& e, const std::string& name) {
        for (const auto& p : e.Params)
            if (p.ParamName == name) return p.Text();
        return std::string("<missing>");
    };
    auto find = [&](const std::string& name) {
        auto it = std::find_if(added.begin(), added.end(), [&](const auto& e) { return e.Name == name; });
        return it == added.end() ? nullptr : &*it;
    };
    const auto* earn = find("resource_source");
    ASSERT_NE(earn, nullptr);
    EXPECT_EQ(value(*earn, "amount"), "40");
    EXPECT_EQ(value(*earn, "item"), "Levelup");
    EXPECT_EQ(value(*earn, "item_type"), "Reward");
    EXPECT_EQ(value(*earn, "virtual_currency_name"), "Cash");
    EXPECT_EQ(value(*earn, "balance"), std::to_string(gm->Model->MoorvaleCash() + 15));
    const auto* spend = find("resource_sink");
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(value(*spend, "amount"), "15");
    EXPECT_EQ(value(*spend, "item"), "SkipAdsReward");
    EXPECT_EQ(value(*spend, "balance"), std::to_string(gm->Model->MoorvaleCash()));
}

TEST_F(BootToPlay, PlaysAnAmbientSoundEveryTenSeconds) {
    Game::GameStartBehaviour* start = nullptr;
    ASSERT_TRUE(BootToPlayState(start));
    auto* audio = Game::Audio::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    auto meows = [audio] {
        return std::count_if(audio->Played().begin(), audio->Played().end(),
                             [](const std::string& s) { return s.rfind("sfx:sfx_cat_meow_", 0) == 0; });
    };
    EXPECT_EQ(audio->Played().front(), "fade:bgm_gameplay:2.000000");
    RunFrames(60 * 30 + 30);  // a little over 30 s of one-second ticks
    EXPECT_EQ(meows(), 3);
    // Other effects play too (a popup's sound); only the ambient ones are checked here.
    for (auto& s : audio->Played())
        if (s.rfind("sfx:sfx_cat_meow_", 0) == 0) {
            const int n = std::stoi(s.substr(std::string("sfx:sfx_cat_meow_").size()));
            EXPECT_TRUE(n >= 1 && n <= 5) << s;
        }
}

// A saved world outside the built ones (Boot + worlds 1-3) is clamped and saved.
TEST_F(BootToPlay, ClampsTheSavedWorldToTheBuiltScenes) {
    struct Case {
        int saved, loaded;
    };
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{9, 3}, Case{2, 2}}) {
        SCOPED_TRACE("saved world " + std::to_string(c.saved));
        TearDown();
        SetUp();
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":5,\"Hotel\":" + std::to_string(c.saved) + "}");
        Game::GameStartBehaviour* start = nullptr;
        ASSERT_TRUE(BootToPlayState(start));
        EXPECT_EQ(GamePlayState::moorvaleNum, c.loaded);
        EXPECT_EQ(Brisko::BriskoSceneManager::Instance()->CurrentScene(),
                  "Moorvale" + std::to_string(c.loaded));
        auto config = Game::Config::GameConfig::Load();
        EXPECT_EQ(Game::Domain::GameModel::Load(*config).Hotel, c.loaded) << "the clamped world is saved";
        EXPECT_EQ(Game::Domain::GameModel::Load(*config).GetLoadedWorldList(), std::vector<int>{c.loaded});
    }
}

TEST_F(BootToPlay, WaitsOfflineUntilTheCheckAnswers204AndReportsItOnce) {
    // Nothing listens at first: the check fails; the message box "confirms" by putting the check
    // address back, after two refusals.
    const std::string good = Platform::Connectivity::CheckUrl();
    Platform::LocalServiceHost wrong;  // answers 200 on the check path: a captive portal, not online
    wrong.Handle("*", Platform::Connectivity::kCheckPath, [](const Platform::ServiceRequest&) {
        return Platform::ServiceResponse{200, "text/html", "<html>login</html>"};
    });
    ASSERT_TRUE(wrong.Start(0));
    Platform::Connectivity::SetCheckUrl(Platform::Connectivity::CheckUrlFor(wrong));
    int boxes = 0;
    Orl::InternetCheckUtil::SetMessageBox([&boxes, good]() -> Platform::Async::Task<void> {
        if (++boxes >= 4) Platform::Connectivity::SetCheckUrl(good);
        co_await Platform::Async::NextFrame();
    });

    Game::GameStartBehaviour* start = nullptr;
    ASSERT_TRUE(BootToPlayState(start)) << "stuck in " << start->CurrentStateName();
    // The overlay held at 10 % while the managers waited for the network.
    const auto& history = start->OverlayLoading()->PercentHistory();
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(std::vector<int>(history.begin(), history.begin() + 2), (std::vector<int>{0, 10}));
    auto thirty = std::find(history.begin(), history.end(), 30);
    EXPECT_NE(thirty, history.end());
    EXPECT_NE(std::find(thirty, history.end(), 40), history.end());

    // Two waits ran (the managers' and the first state's); each reports its first failure once and
    // its recovery once.
    std::vector<AnalyticsManager::Event> seen = AnalyticsManager::AllEvents();
    int offline = 0, restored = 0;
    for (auto& e : seen) {
        if (e.Name == "offline_detected_on_launch") {
            ++offline;
            ASSERT_EQ(e.Params.size(), 1u);
            EXPECT_EQ(e.Params[0].ParamName, "reason");
            EXPECT_EQ(e.Params[0].Text(), "ping_failed");
        }
        if (e.Name == "online_restored_on_launch") ++restored;
    }
    EXPECT_EQ(offline, 2);
    EXPECT_EQ(restored, 2);
    EXPECT_GE(boxes, 4);
    EXPECT_TRUE(HasWarning("[InternetCheck] Network interface available but no internet."));
    wrong.Stop();
}

TEST_F(BootToPlay, ABrokenLayoutIsLoggedAndPlayDoesNotStart) {
    // A content folder whose world 1 layout is corrupt; the rest is the shipped content.
    const auto shipped = Platform::Paths::ContentDir();
    const auto content =
        std::filesystem::temp_directory_path() / ("moorvale-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(content);
    std::filesystem::copy(shipped, content, std::filesystem::copy_options::recursive);
    {
        std::ofstream out(content / "Json" / "Moorvale1.json", std::ios::trunc);
        out << "[{\"Name\": \"Room\", \"Id\": ";
    }
    Platform::Paths::SetContentDir(content);
    Game::GameStartBehaviour* start = Boot();
    ASSERT_NE(start, nullptr);
    RunUntil([start] { return start->CurrentStateName() == "GamePlayState"; }, 900);
    EXPECT_EQ(start->CurrentStateName(), "GameLoadLevelState");
    EXPECT_TRUE(HasWarning("is malformed"));
    EXPECT_TRUE(HasWarning("could not be loaded; the level is not started"));
    EXPECT_FALSE(Brisko::BriskoSceneManager::Instance()->SceneDataLoaded())
        << "the scene was not declared ready";
    Platform::Paths::SetContentDir(shipped);
    std::filesystem::remove_all(content);
}

TEST_F(BootToPlay, ReloadStartsOverWithANewClockAndReachesPlayAgain) {
    Game::GameStartBehaviour* start = nullptr;
    ASSERT_TRUE(BootToPlayState(start));
    Game::Core::Timer* oldTimer = start->Timer();
    auto* oldContext = start->Context();
    start->Reload();
    EXPECT_EQ(start->CurrentStateName(), "GameInitializeState");
    EXPECT_NE(start->Timer(), oldTimer);
    EXPECT_NE(start->Context(), oldContext);
    states.clear();
    ASSERT_TRUE(RunUntil([start] { return start->CurrentStateName() == "GamePlayState"; }));
    RunFrames(5);
    EXPECT_EQ(Platform::FindObjectsOfType<Game::Level::PlayerView>().size(), 1u)
        << "the old level's player went";
}

}  // namespace

namespace {

// Start-up draws its message boxes through the popup manager of the boot scene: whatever box
// start-up raises is on screen, translated, and stays until the player answers it.
TEST_F(BootToPlay, StartUpMessageBoxesReallyShowAndWaitForThePlayer) {
    Game::GameStartBehaviour* start = nullptr;
    ASSERT_TRUE(BootToPlayState(start));
    ASSERT_TRUE(Dask::UI::UIManager::HasPopupInDatabase("MessageBox"));
    Dask::UI::UIManager::ShowMessageBox(
        {Dask::UI::MessageBoxType::OK, Dask::Localization::TextLocalizer::GetString("txtWarning"),
         Dask::Localization::TextLocalizer::GetString("txtPlayOfflineWarning"), [] {}});
    RunFrames(120);
    auto* box = dynamic_cast<Dask::UI::UIMessageBox*>(Dask::UI::UIManager::GetVisiblePopup("MessageBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->VisibilityState(), Dask::UI::VisibilityState::Shown);
    EXPECT_EQ(box->ShownTitle(), "Warning") << "looked up in the translation table";
    RunFrames(600);
    EXPECT_EQ(box->VisibilityState(), Dask::UI::VisibilityState::Shown) << "it waits for the player";
    // Every box gets its turn and its own answer; none is dropped or answered for the player.
    int answered = 0;
    while (auto* shown =
               dynamic_cast<Dask::UI::UIMessageBox*>(Dask::UI::UIManager::GetVisiblePopup("MessageBox"))) {
        ASSERT_LT(answered, 5) << shown->ShownBody();
        EXPECT_EQ(shown->ShownBody(), Dask::Localization::TextLocalizer::GetString("txtPlayOfflineWarning"));
        shown->OnOKClick();
        ++answered;
        RunFrames(60);
    }
    EXPECT_EQ(answered, 2) << "this fixture has no backend: start-up's own offline warning waited too";
}

}  // namespace

namespace {

// A save that starts straight in world 2 or 3 (a player who travelled and quit there) builds every
// place of that world without asking for an area the world does not have.
TEST_F(BootToPlay, ASaveStartedInWorld2Or3FindsEveryAreaItAsksFor) {
    for (int world : {2, 3}) {
        SCOPED_TRACE("world " + std::to_string(world));
        TearDown();
        SetUp();
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":5,\"Hotel\":" + std::to_string(world) + "}");
        Game::GameStartBehaviour* start = nullptr;
        ASSERT_TRUE(BootToPlayState(start));
        RunFrames(120);
        EXPECT_EQ(GamePlayState::moorvaleNum, world);
        EXPECT_FALSE(HasWarning("Area 0 not found"));
        for (auto& w : warnings) EXPECT_EQ(w.find("Area "), std::string::npos) << w;
    }
}

// The prestige figures come from the manager the start-up scene places, reading the level in play.
TEST_F(BootToPlay, TheStartUpScenePlacesThePrestigeManagerThatReadsTheLevel) {
    using Game::Progression::PrestigeManager;
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":5,\"Hotel\":1}");
    Platform::PlayerPrefs::SetInt("PrestigeResetTimes1", 1);
    Game::GameStartBehaviour* start = nullptr;
    ASSERT_TRUE(BootToPlayState(start));
    RunFrames(30);
    const auto* prestige = PrestigeManager::Instance();
    ASSERT_NE(prestige, nullptr);
    const auto gm = GamePlayState::gameManager.lock();
    ASSERT_TRUE(gm);
    const int count = PrestigeManager::LevelCount(gm->Config(), 1);
    ASSERT_GT(count, 0);
    EXPECT_EQ(prestige->GetPrestigeLevel(1), gm->Model->LoadLvl() + count);
    EXPECT_FALSE(HasWarning("PrestigeManager"));
}

}  // namespace
