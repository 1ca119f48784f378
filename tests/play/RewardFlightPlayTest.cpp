// The reward popup in the real start-up scene: its template names no counters (they live in the
// game screen's template), yet on closing its icons fly from its rows to the top bar's cash and gem
// counters through the scene's flight manager, holding the joystick still while they fly.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/hud/GameScreenLayout.h"
#include "game/level/characters/Joystick.h"
#include "game/ui/UIDoJump.h"
#include "game/ui/UIDoJumpManager.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIMessageBox.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/play/BootSupport.h"

namespace {

using Game::UI::UIRewardPopup;
using Orl::OrlItem;
using Orl::OrlItemType;

class RewardFlightPlay : public PlayTest::BootFixture {
protected:
    void BootToPlay() {
        auto* start = Boot();
        ASSERT_TRUE(RunUntil([&] {
            return start->CurrentStateName() == "GamePlayState" &&
                   Game::States::GamePlayState::gameManager.lock();
        }));
        RunFrames(60);
        // The offline notice the boot shows without a backend.
        OkMessageBoxes(30);
    }
    // The counter (the value label's parent) the point lies on, by the label's field name.
    std::string CounterAt(const Platform::Vector3& p) const {
        auto* layout = Platform::FindObjectOfType<Game::UI::GameScreenLayout>(true);
        const std::map<std::string, Platform::UI::Text*> counters = {{"cash", layout->_cashText.Get()},
                                                                     {"gem", layout->_gemText.Get()},
                                                                     {"clover", layout->_cloverText.Get()}};
        for (const auto& [name, text] : counters) {
            auto* counter =
                text ? text->transform()->parent()->GetComponent<Platform::UI::RectTransform>() : nullptr;
            if (!counter) continue;
            Platform::Vector3 c[4];
            counter->GetWorldCorners(c);
            if (p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y && p.y <= c[2].y) return name;
        }
        return "elsewhere";
    }
};

TEST_F(RewardFlightPlay, ARewardShownInTheGameSendsItsIconsToTheTopBarsCounters) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
    BootToPlay();
    ASSERT_TRUE(Game::UI::UIDoJumpManager::IsInstanceValid()) << "the UI scene places the flight manager";
    auto* joystick = Platform::FindObjectOfType<Game::Level::Joystick>(true);
    ASSERT_NE(joystick, nullptr);

    auto param = std::make_shared<UIRewardPopup::Param>();
    param->ListItems = {OrlItem(OrlItemType::Cash, 2500), OrlItem(OrlItemType::Gem, 5)};
    int closed = 0;
    param->OnCloseCallback = [&] { ++closed; };
    ASSERT_TRUE(joystick->enabled());
    ASSERT_TRUE(Dask::UI::UIManager::ShowPopup("Rewards", param));
    RunFrames(30);
    auto* popup = dynamic_cast<UIRewardPopup*>(Dask::UI::UIManager::GetVisiblePopup("Rewards"));
    ASSERT_NE(popup, nullptr);
    popup->OnClosePopupClick();
    EXPECT_EQ(closed, 1);

    // Under way: the icons are out of the pool and away from the counters.
    RunFrames(6);
    std::vector<Game::UI::UIDoJump*> icons;
    for (auto* icon : Platform::FindObjectsOfType<Game::UI::UIDoJump>(true))
        if (icon->gameObject()->activeSelf()) icons.push_back(icon);
    ASSERT_EQ(icons.size(), 15u) << "ten coins (the cap) and five gems take off";
    for (auto* icon : icons) EXPECT_EQ(CounterAt(icon->transform()->position()), "elsewhere");
    EXPECT_FALSE(joystick->enabled()) << "the joystick holds still while icons fly";

    // Landed: every icon back in the pool, each on the counter of its kind.
    RunFrames(120);
    std::map<std::string, int> landed;
    for (auto* icon : icons) {
        EXPECT_FALSE(icon->gameObject()->activeSelf()) << "an icon that arrived goes back to its pool";
        ++landed[CounterAt(icon->transform()->position())];
    }
    EXPECT_EQ(landed, (std::map<std::string, int>{{"cash", 10}, {"gem", 5}}));
    EXPECT_TRUE(joystick->enabled());
}

}  // namespace
