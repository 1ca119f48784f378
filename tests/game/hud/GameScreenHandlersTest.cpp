// The main game screen's button handlers over a bare level: what each opens and with which
// parameter, and what the bonus popup's close does to the level (a refill taken hides its bonus and
// frees its spot; one declined puts the spot back). The popup manager is stood in for, so the
// test sees the name and the parameter and closes the popup itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/UIGameView.h"
#include "game/level/places/entities/BonusController.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/ui/UIAdsRewardPopup.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Game::Level::BonusController;
using Game::Level::BonusViewType;
using Game::Level::ItemController;
using Game::UI::UIAdsRewardPopup;
using Game::UI::UIElement;
using Game::UI::UIGameView;

struct Opened {
    std::string name;
    Dask::UI::UIPopupParamPtr param;
};

// Stands in for the UI manager's popups: keeps what the screen asked to open.
class RecordedPopups final : public Game::UI::IGameScreenPopups {
public:
    explicit RecordedPopups(std::vector<Opened>& opened) : _opened(opened) {}
    bool Open(const std::string& name, Dask::UI::UIPopupParamPtr param) override {
        _opened.push_back({name, std::move(param)});
        return true;
    }
    std::string_view ImplementationName() const override { return "RecordedPopups"; }

private:
    std::vector<Opened>& _opened;
};

class GameScreenHandlers : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _content = Platform::Paths::ContentDir();
        Platform::Paths::SetContentDir(MOORVALE_SOURCE_DIR "/content");
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Game::UI::SplashScreenHudView::SetIsSplashScreenOn(true);  // the pass routine stays out of it
        UIGameView::Popups.Set(std::make_shared<RecordedPopups>(opened));
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":2}");
        gm = std::make_unique<Game::GameManager>(config);
        auto* go = Platform::GameObject::Create("GamePlay");
        go->SetActive(false);
        screen = go->AddComponent<UIGameView>();
        screen->SetScreenTemplate(Platform::TemplateRef("Prefab/UI/GameScreen"));
        go->SetActive(true);
        screen->SetGameManager(gm.get());
        screen->SetUp();
    }
    void TearDown() override {
        Dask::Core::Seams::ResetAll();
        Game::UI::SplashScreenHudView::SetIsSplashScreenOn(false);
        if (screen) screen->SetGameManager(nullptr);
        gm.reset();
        Platform::PlayerPrefs::SetStore(nullptr);
        Platform::Paths::SetContentDir(_content);
        EngineFixture::TearDown();
    }
    std::shared_ptr<UIAdsRewardPopup::Param> LastBonusParam() {
        if (opened.empty() || opened.back().name != "AdsRewards") return nullptr;
        return std::dynamic_pointer_cast<UIAdsRewardPopup::Param>(opened.back().param);
    }

    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    UIGameView* screen = nullptr;
    std::vector<Opened> opened;
    std::filesystem::path _content;
};

TEST_F(GameScreenHandlers, ARefillTakenHidesItsBonusAndFreesItsSpotADeclinedOneKeepsIt) {
    struct Case {
        const char* handler;
        BonusViewType kind;
        bool success;
    } cases[] = {
        {"OnClickRefillToiletPaper", BonusViewType::RefillToilet, true},
        {"OnClickRefillSaunaCoal", BonusViewType::RefillSauna, true},
        {"OnClickRefillTeaRoom", BonusViewType::RefillTea, true},
        {"OnClickRefillSaunaCoal", BonusViewType::RefillSauna, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.handler);
        ItemController spot;
        BonusController bonus;
        bonus.ViewType = k.kind;
        bonus.BuySpot = &spot;
        gm->Bonuses = {&bonus};
        opened.clear();
        ASSERT_TRUE(screen->InvokeHandler(k.handler));
        auto param = LastBonusParam();
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->BonusType, k.kind);
        EXPECT_TRUE(param->FromUI) << "the refill buttons' own ad placement";
        ASSERT_TRUE(param->OnCloseCallback);
        // The spot was taken out while the popup showed (as the bonus popup does).
        param->OnCloseCallback(k.success, false);
        const auto& items = gm->Items();
        const bool spotListed = std::find(items.begin(), items.end(), &spot) != items.end();
        EXPECT_EQ(spotListed, !k.success);
        auto* state = bonus.CurrentState();
        const bool hidden = k.kind == BonusViewType::RefillToilet
                                ? dynamic_cast<Game::Level::RefillToiletHideState*>(state) != nullptr
                            : k.kind == BonusViewType::RefillSauna
                                ? dynamic_cast<Game::Level::RefillSaunaHideState*>(state) != nullptr
                                : dynamic_cast<Game::Level::RefillTeaRoomHideState*>(state) != nullptr;
        EXPECT_EQ(hidden, k.success) << "taken: switched to its kind's hide state";
        if (spotListed) gm->RemoveItem(&spot);
        gm->Bonuses.clear();
    }
    // A level without the bonus opens nothing.
    opened.clear();
    screen->Buttons().OnClickRefillTeaRoom();
    EXPECT_TRUE(opened.empty());
}

TEST_F(GameScreenHandlers, TheRefillCycleReadsTheLevelsOwnBonuses) {
    Platform::Application::SetHeadlessFrameStep(0.1);
    BonusController sauna;
    sauna.ViewType = BonusViewType::RefillSauna;
    sauna.SwitchToState(std::make_unique<Game::Level::RefillSaunaShowState>());
    gm->Bonuses = {&sauna};
    screen->SetUp();
    Frames(20);  // the toilet and tea room have no bonus here: skipped
    EXPECT_TRUE(screen->IsElementActive(UIElement::RefillSauna)) << "an offered refill shows its button";
    sauna.SwitchToState(std::make_unique<Game::Level::RefillSaunaHideState>());
    Frames(12);
    EXPECT_FALSE(screen->IsElementActive(UIElement::RefillSauna))
        << "taken in the level: hidden within a second";
    gm->Bonuses.clear();
}

TEST_F(GameScreenHandlers, ACollectAllTakenHidesTheButtonUntilTheRoutineShowsItAgain) {
    Platform::Application::SetHeadlessFrameStep(0.25);
    screen->ToggleUIElement(UIElement::CollectAllCoins, true);
    screen->Buttons().OnClickCollectAllCoins();
    auto param = LastBonusParam();
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->BonusType, BonusViewType::CollectAllCoins);
    param->OnCloseCallback(false, false);
    EXPECT_TRUE(screen->IsElementActive(UIElement::CollectAllCoins)) << "declined: nothing changes";
    param->OnCloseCallback(true, false);
    EXPECT_FALSE(screen->IsElementActive(UIElement::CollectAllCoins));
    Frames(61 * 4);  // collect_coin_interval, 60 s by default; world 2 has the button
    EXPECT_TRUE(screen->IsElementActive(UIElement::CollectAllCoins));
    // The wake-alls name their kind and leave the rest to the bonus popup.
    screen->Buttons().OnClickWakeAllStaff();
    ASSERT_NE(LastBonusParam(), nullptr);
    EXPECT_EQ(LastBonusParam()->BonusType, BonusViewType::WakeAllStaff);
    EXPECT_FALSE(LastBonusParam()->OnCloseCallback);
}

TEST_F(GameScreenHandlers, TheEndlessOfferOpensOnlyForAWindowEndingWithinADay) {
    Orl::Config::ConfigManager::Init();
    struct Tables {
        ~Tables() { Orl::Config::ConfigManager::Clear(); }
    } tables;
    const int nodes = static_cast<int>(Orl::Config::ConfigManager::ConfigEndlessOffer.Records().size());
    ASSERT_GT(nodes, 0);
    auto* liveOps = Platform::GameObject::Create("LiveOps")->AddComponent<Game::LiveOps::LiveOpsManager>();
    constexpr int64_t now = 1'800'000'000, h = 3600;
    liveOps->_serverTime = now;
    screen->SetUp();  // the screen finds the manager at a level start
    struct Case {
        std::vector<int64_t> ends;
        int progress;
        bool opens;
    } cases[] = {
        {{now + 2 * h}, 0, true},
        {{now + 25 * h}, 0, false},           // a day and an hour ahead
        {{now - h, now + 24 * h}, 0, true},   // a past window is passed over; exactly a day is in
        {{now, now + 24 * h + 1}, 0, false},  // ending now is not ahead
        {{now + 2 * h}, nodes, false},        // every node taken
        {{}, 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.ends.size() << " ends, progress " << k.progress);
        liveOps->_endlessOfferEnd = k.ends;
        liveOps->_endlessOfferProgress = k.progress;
        opened.clear();
        screen->Buttons().OnClickEndlessOffer();
        EXPECT_EQ(!opened.empty() && opened.back().name == "EndlessOfferPopup", k.opens);
    }
    // The countdown shows hours, minutes and seconds, days dropped, and the button only while time
    // is left.
    liveOps->FireEndlessOfferTimeChange(26 * h + 3 * 60 + 4);
    EXPECT_TRUE(screen->IsElementActive(UIElement::EndlessOfferBtn));
    liveOps->FireEndlessOfferTimeChange(0);
    EXPECT_FALSE(screen->IsElementActive(UIElement::EndlessOfferBtn));
}

}  // namespace
