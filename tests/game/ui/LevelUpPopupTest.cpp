// The level-up popup from the shipped templates: each of its three buttons and the back key grant
// the reward exactly once, a refused ad or a short gem balance grants nothing and keeps it open,
// and the reward popup lists what was granted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/core/util/OrlUtil.h"
#include "game/services/AdsManager.h"
#include "game/ui/UILevelUpPopup.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/ui/BackButtonController.h"
#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::UI::UILevelUpPopup;
using Orl::OrlItemType;

namespace {

class LevelUpPopup : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Game::LevelServices::Reset();
        Game::Services::AdsManager::ResetForTests();
        config.DefaultHotel = 1;
        gm = std::make_unique<Game::GameManager>(config);
        Orl::OrlUtil::CurrentGameManager = [this] { return gm.get(); };
        gm->Model->Hotel = 1;
        gm->Model->SaveProgress(69);  // base reward 69 / 7 x 100 + 150 = 1050 cash and 3 clover
        gm->Model->MoorvaleCash() = 0;
        gm->Model->Clover = 0;
        ads = Platform::GameObject::Create("Ads")->AddComponent<Game::Services::AdsManager>();
        back = Platform::GameObject::Create("Back")->AddComponent<Dask::UI::BackButtonController>();
        for (const char* name : {"LevelUp", "Rewards"})
            manager->database.database.push_back({name, std::string("Prefab/UI/") + name, nullptr});
        UIManager::AlertPresenter = [this](const std::string& text) { alerts.push_back(text); };
    }
    void TearDown() override {
        UIManager::AlertPresenter = nullptr;
        Orl::OrlUtil::CurrentGameManager = nullptr;
        Game::Services::AdsManager::ResetForTests();
        Game::LevelServices::Reset();
        UIFixture::TearDown();
        Platform::PlayerPrefs::SetStore(nullptr);
    }
    UILevelUpPopup* Open(int level = 2) {
        auto param = std::make_shared<UILevelUpPopup::Param>();
        param->level = level;
        EXPECT_TRUE(UIManager::ShowPopup("LevelUp", param));
        Seconds(0.5);
        return dynamic_cast<UILevelUpPopup*>(Popup("LevelUp"));
    }
    Platform::GameObject* Child(const std::string& popup, const std::string& path) {
        auto* t = Popup(popup)->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    void Click(const std::string& path) {
        auto* object = Child("LevelUp", path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Platform::UI::Button>()->onClick.Invoke();
    }
    void PressBack() {
        Platform::Input::FeedKey(Platform::KeyCode::Escape, true);
        Frames(1);
        Platform::Input::FeedKey(Platform::KeyCode::Escape, false);
        Frames(1);
    }
    int Cash() { return gm->Model->MoorvaleCash(); }

    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    Game::Services::AdsManager* ads = nullptr;
    Dask::UI::BackButtonController* back = nullptr;
    std::vector<std::string> alerts;
};

constexpr const char* kPanel = "Container/Panel/";

TEST_F(LevelUpPopup, EveryWayOfClosingGrantsTheRewardOnce) {
    struct Case {
        std::string name;
        int gems;
        bool adReady;
        std::function<void()> close;
        int cash, clover, gemsLeft;
    };
    const std::vector<Case> cases = {
        {"no thanks", 0, false, [this] { Click(std::string(kPanel) + "BtnNoThanks"); }, 1050, 3, 0},
        {"back key", 0, false, [this] { PressBack(); }, 1050, 3, 0},
        {"gems", 5, false, [this] { Click(std::string(kPanel) + "BtnGem"); }, 2100, 6, 2},
        {"ad", 0, true, [this] { Click(std::string(kPanel) + "BtnAds"); }, 2100, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->Model->MoorvaleCash() = 0;
        gm->Model->Clover = 0;
        gm->Model->Gem = c.gems;
        int adsPlayed = 0;
        ads->rewardedVideoPlayer = nullptr;
        if (c.adReady)
            ads->rewardedVideoPlayer = [&](Game::Services::AdsType type, std::function<void()> rewarded) {
                EXPECT_EQ(type, Game::Services::AdsType::Bonus_Reward);
                ++adsPlayed;
                rewarded();
            };
        auto* popup = Open();
        ASSERT_NE(popup, nullptr);

        EXPECT_EQ(Child("LevelUp", std::string(kPanel) + "BtnGem")->activeSelf(), c.gems > 0)
            << "the gem button shows only to a player with gems";
        c.close();
        Seconds(0.5);
        EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);
        EXPECT_EQ(Cash(), c.cash);
        EXPECT_EQ(gm->Model->Clover, c.clover);
        EXPECT_EQ(gm->Model->Gem, c.gemsLeft);
        EXPECT_EQ(adsPlayed, c.adReady ? 1 : 0);
        // The reward popup lists what was granted, cash first; closing it grants nothing more.
        auto* rewards = dynamic_cast<Game::UI::UIRewardPopup*>(Popup("Rewards"));
        ASSERT_NE(rewards, nullptr);
        EXPECT_EQ(rewards->VisibilityState(), VisibilityState::Shown);
        auto rows = rewards->List()->AllUIItems();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0]->ItemInfo()->Type, OrlItemType::Cash);
        EXPECT_EQ(rows[0]->ItemInfo()->Count, c.cash);
        EXPECT_EQ(rows[1]->ItemInfo()->Type, OrlItemType::Clover);
        EXPECT_EQ(rows[0]->QuantityText()->text(), "x" + std::to_string(c.cash));
        PressBack();
        rewards->OnClosePopupClick();
        Seconds(0.5);
        EXPECT_EQ(Cash(), c.cash) << "granted once";
    }
}

TEST_F(LevelUpPopup, ARefusedChoiceKeepsThePopupOpenAndTheRewardUnclaimed) {
    auto* popup = Open();
    Click(std::string(kPanel) + "BtnAds");
    ASSERT_EQ(alerts.size(), 1u) << "no ad ready";
    popup->OnClickBtnGem();
    ASSERT_EQ(alerts.size(), 2u) << "no gems";
    Seconds(0.5);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Shown);
    EXPECT_EQ(Cash(), 0);
    EXPECT_FALSE(popup->RewardGranted());
    // The player gives up and leaves with the back key: the base reward is still theirs.
    PressBack();
    Seconds(0.5);
    EXPECT_EQ(Cash(), 1050);
}

TEST_F(LevelUpPopup, EachShowingSetsItsElementsAgainAndAMissingIconHidesOnlyItself) {
    auto* popup = Open(2);
    auto* decline = Child("LevelUp", std::string(kPanel) + "BtnNoThanks");
    EXPECT_FALSE(decline->activeSelf()) << "the decline button waits 1.5 s";
    Seconds(1.6);
    EXPECT_TRUE(decline->activeSelf());
    // No coin picture ships: the coin hides, its row stays.
    EXPECT_FALSE(Child("LevelUp", std::string(kPanel) + "CashRow/Coin")->activeSelf());
    EXPECT_TRUE(Child("LevelUp", std::string(kPanel) + "CashRow")->activeSelf());
    EXPECT_EQ(
        Child("LevelUp", std::string(kPanel) + "CashRow/Amount")->GetComponent<Platform::UI::Text>()->text(),
        "1050");
    popup->OnClickNoThanks();
    Seconds(0.5);
    UIManager::HidePopup("Rewards", true);
    gm->Model->SaveProgress(6);
    Open(3);
    EXPECT_FALSE(decline->activeSelf()) << "hidden again for the new showing";
    EXPECT_EQ(
        Child("LevelUp", std::string(kPanel) + "CashRow/Amount")->GetComponent<Platform::UI::Text>()->text(),
        "150");
}

TEST_F(LevelUpPopup, WithoutAParameterItHidesAndGrantsNothing) {
    EngineTest::LogCapture log;
    UIManager::ShowPopup("LevelUp");
    Seconds(0.6);
    EXPECT_EQ(Popup("LevelUp")->VisibilityState(), VisibilityState::Hidden);
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(log.Contains("[UILevelUpPopup] OnShowing null: gameManager=True, param=False"));
}

TEST_F(LevelUpPopup, AQuitWithThePopupOpenGrantsTheRewardAtTheNextStartOnce) {
    Open();
    // The app goes away with the popup up: nothing was chosen, nothing granted yet.
    Platform::Application::SendQuit();
    EXPECT_EQ(Cash(), 0);
    ASSERT_TRUE(UILevelUpPopup::LoadPendingReward().has_value()) << "the base reward is in the save";

    // The next start: a fresh registry over the same store grants it once.
    gm->Model->Save();
    auto next = std::make_unique<Game::GameManager>(config);
    const int cashBefore = next->Model->MoorvaleCash();
    const int cloverBefore = next->Model->Clover;
    EXPECT_TRUE(UILevelUpPopup::GrantPendingReward(*next));
    EXPECT_EQ(next->Model->MoorvaleCash(), cashBefore + 1050);
    EXPECT_EQ(next->Model->Clover, cloverBefore + 3);
    EXPECT_FALSE(UILevelUpPopup::GrantPendingReward(*next)) << "granted once";
    EXPECT_EQ(next->Model->MoorvaleCash(), cashBefore + 1050);
}

TEST_F(LevelUpPopup, ThePendingRewardIsGrantedOnceWhicheverSideComesFirst) {
    // A choice clears the pending reward: the next start grants nothing more.
    Open();
    Click(std::string(kPanel) + "BtnNoThanks");
    Seconds(0.5);
    EXPECT_EQ(Cash(), 1050);
    EXPECT_FALSE(UILevelUpPopup::LoadPendingReward().has_value());
    EXPECT_FALSE(UILevelUpPopup::GrantPendingReward(*gm));
    EXPECT_EQ(Cash(), 1050);
    UIManager::HidePopup("Rewards", true);

    // A level start that granted the base reward while the popup stayed open: closing it then
    // grants nothing twice, and the doubled choice pays only its extra half.
    gm->Model->MoorvaleCash() = 0;
    gm->Model->Gem = 3;
    Open();
    EXPECT_TRUE(UILevelUpPopup::GrantPendingReward(*gm));
    EXPECT_EQ(Cash(), 1050);
    Click(std::string(kPanel) + "BtnGem");
    Seconds(0.5);
    EXPECT_EQ(Cash(), 2100);
    EXPECT_EQ(gm->Model->Clover, 3 + 6);

    // The cash of a world left for another goes to its own wallet.
    Platform::PlayerPrefs::SetString(UILevelUpPopup::kPendingRewardKey, "2_700_3");
    const int world1 = Cash();
    EXPECT_TRUE(UILevelUpPopup::GrantPendingReward(*gm));
    EXPECT_EQ(gm->Model->MoorvaleCashBySceneIndex(2), 700);
    EXPECT_EQ(Cash(), world1);

    EngineTest::LogCapture log;
    Platform::PlayerPrefs::SetString(UILevelUpPopup::kPendingRewardKey, "2_lots");
    EXPECT_FALSE(UILevelUpPopup::GrantPendingReward(*gm));
    EXPECT_TRUE(log.Contains("is not a reward"));
    EXPECT_FALSE(UILevelUpPopup::LoadPendingReward().has_value()) << "a bad record is dropped";
}

}  // namespace
