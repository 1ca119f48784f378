// The reward popup from its shipped template, with five counters for its icons to fly to: each
// row's icons go to the counter of its type (at most 10 of them), a custom target takes them all,
// a cash row plays its two money sounds 0.4 s apart, and however often it is closed the caller's
// callback runs once per showing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/ui/UIDoJumpManager.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/pool/BriskoObjectPool.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "tests/game/ui/LevelCameraSupport.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using Game::UI::UIRewardPopup;
using Orl::OrlItem;
using Orl::OrlItemType;

namespace {

const std::vector<std::string> kTargets = {"_transTargetGem", "_transTargetCash", "_transTargetClover",
                                           "_transTargetPoison", "_transTargetOther"};

class RewardPopup : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Game::UI::UIDoJumpManager::ResetForTests();
        Game::UI::TutorialCtl::ResetForTests();
        Dask::UI::UIInputBlockingPanel::ResetForTests();
        Platform::GameObject::Create("Tutorial")
            ->AddComponent<Game::UI::TutorialCtl>()
            ->Setup(nullptr, UITest::CreateLevelCamera(70).controller);
        pool = UITest::CreateFlyingIconPool();
        Platform::GameObject::Create("Flight")->AddComponent<Game::UI::UIDoJumpManager>()->SetPool(pool);

        // The shipped template with a counter for each kind of item, each at its own height.
        std::ifstream file(std::string(MOORVALE_SOURCE_DIR) + "/content/Prefab/UI/Rewards.json");
        auto doc = nlohmann::json::parse(file);
        for (size_t i = 0; i < kTargets.size(); ++i) {
            const int id = 9800 + static_cast<int>(i);
            doc["root"]["children"].push_back(
                {{"name", kTargets[i]},
                 {"id", id},
                 {"transform", "RectTransform"},
                 {"transformFields", {{"anchoredPosition", {0, 100 * (i + 1)}}}}});
            for (auto& component : doc["root"]["components"])
                if (component["type"] == "UIRewardPopup") component["fields"][kTargets[i]] = {{"ref", id}};
        }
        manager->database.database.push_back({"Rewards", "", Platform::Template::FromJson(doc, "Rewards")});
        custom = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Custom")
                     ->GetComponent<Platform::UI::RectTransform>();
        custom->SetPosition({-500, -500, 0});
    }
    void TearDown() override {
        Game::Level::CameraController::pausePan = Game::Level::CameraController::pauseZoom = false;
        Dask::UI::UIInputBlockingPanel::ResetForTests();
        Game::UI::UIDoJumpManager::ResetForTests();
        Game::UI::TutorialCtl::ResetForTests();
        UIFixture::TearDown();
    }
    std::shared_ptr<UIRewardPopup::Param> Param(std::vector<OrlItem> items) {
        auto p = std::make_shared<UIRewardPopup::Param>();
        p->ListItems = std::move(items);
        p->OnCloseCallback = [this] { ++callbacks; };
        return p;
    }
    UIRewardPopup* Show(std::shared_ptr<UIRewardPopup::Param> p) {
        callbacks = 0;
        EXPECT_TRUE(UIManager::ShowPopup("Rewards", p));
        Seconds(0.5);
        return dynamic_cast<UIRewardPopup*>(Popup("Rewards"));
    }
    Platform::Vector3 Target(const std::string& name) {
        return Popup("Rewards")->transform()->Find(name)->position();
    }
    // Pooled icons from earlier flights wait far away, so only this flight's icons are counted.
    void ParkIcons() {
        for (int i = 0; i < pool->container()->childCount(); ++i)
            pool->container()->GetChild(i)->SetPosition(kParked);
    }
    // Where the icons flown since the last parking landed: how many at each counter (by field name).
    std::map<std::string, int> Landed() {
        Seconds(1.5);
        std::map<std::string, int> out;
        for (int i = 0; i < pool->container()->childCount(); ++i) {
            const auto at = pool->container()->GetChild(i)->position();
            if (Platform::Vector3::Distance(at, kParked) < 1e-2f) continue;
            std::string where = "elsewhere";
            if (Platform::Vector3::Distance(at, custom->position()) < 1e-2f) where = "custom";
            for (const auto& name : kTargets)
                if (Platform::Vector3::Distance(at, Target(name)) < 1e-2f) where = name;
            ++out[where];
        }
        return out;
    }

    static constexpr Platform::Vector3 kParked{9999, 9999, 0};
    Brisko::Utils::BriskoObjectPool* pool = nullptr;
    Platform::UI::RectTransform* custom = nullptr;
    int callbacks = 0;
};

TEST_F(RewardPopup, EachRowFliesToItsOwnCounterAtMostTenIcons) {
    struct Case {
        const char* name;
        std::vector<OrlItem> items;
        bool toCustom;
        std::map<std::string, int> landed;
        int moneySounds;
    };
    const std::vector<Case> cases = {
        {"cash and gems",
         {OrlItem(OrlItemType::Cash, 2500), OrlItem(OrlItemType::Gem, 5)},
         false,
         {{"_transTargetCash", 10}, {"_transTargetGem", 5}},
         1},
        {"event item and skin",
         {OrlItem(OrlItemType::LiveOpsItem1, 3), OrlItem(OrlItemType::Skin, 1)},
         false,
         {{"_transTargetPoison", 3}, {"_transTargetOther", 1}},
         0},
        {"custom target",
         {OrlItem(OrlItemType::Cash, 4), OrlItem(OrlItemType::Clover, 2)},
         true,
         {{"custom", 6}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Param(c.items);
        if (c.toCustom) p->CustomJumpToRTrans = custom;
        const int blows = Sounds("sfx_moneyblow"), flies = Sounds("sfx_moneyfly");
        auto* popup = Show(p);
        ASSERT_NE(popup, nullptr);
        ParkIcons();
        popup->OnClosePopupClick();
        EXPECT_EQ(Sounds("sfx_moneyblow") - blows, c.moneySounds);
        EXPECT_EQ(Sounds("sfx_moneyfly") - flies, 0) << "the second money sound waits 0.4 s";
        Seconds(0.41);
        EXPECT_EQ(Sounds("sfx_moneyfly") - flies, c.moneySounds);
        EXPECT_EQ(Landed(), c.landed);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);
    }
}

TEST_F(RewardPopup, TheCallbackRunsOncePerShowingHoweverItCloses) {
    // Closed twice during its hide, without icons: one callback, nothing flies.
    auto p = Param({OrlItem(OrlItemType::Gem, 5)});
    p->ShowJump = false;
    auto* popup = Show(p);
    ParkIcons();
    popup->OnClosePopupClick();
    popup->OnClosePopupClick();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Landed().empty());

    // Closing by itself right after showing: the sound played, the callback ran, it hides.
    p = Param({OrlItem(OrlItemType::Gem, 1)});
    p->AutoClose = true;
    const int levelUps = Sounds("sfx_level_up");
    popup = Show(p);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Sounds("sfx_level_up"), levelUps + 1);
    EXPECT_EQ(popup->VisibilityState(), VisibilityState::Hidden);
    Seconds(1.5);

    // No items: every row of the cached list goes, closing still calls back and flies nothing.
    p = Param({});
    popup = Show(p);
    for (auto* row : popup->List()->AllUIItems()) EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_FALSE(popup->transform()->Find("Container/Panel/Description")->gameObject()->activeSelf())
        << "an empty description hides its text";
    ParkIcons();
    popup->OnClosePopupClick();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Landed().empty());
}

}  // namespace
