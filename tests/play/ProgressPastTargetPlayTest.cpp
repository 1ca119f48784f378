// A world whose progress is past its level's target keeps its picture: the camera pans over every
// place the progress made upgradable, and each place's HUD it shrinks for the pan has to come back
// at the size the place gave it. Back at a scale of one, a world-space HUD (a canvas hundreds of
// units wide at a hundredth of a unit each) spread its translucent panel over the whole view and
// the world faded out behind it while the screen's HUD stayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/places/entities/EntityHudView.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIMessageBox.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/SystemInfo.h"
#include "tests/play/BootSupport.h"

namespace {

using Game::States::GamePlayState;

class ProgressPastTargetPlay : public PlayTest::BootFixture {
protected:
    std::shared_ptr<Game::GameManager> Gm() const { return GamePlayState::gameManager.lock(); }
    bool Playing() const { return start && start->CurrentStateName() == "GamePlayState" && Gm(); }
    void BootWith(int level, int progress) {
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
        Platform::PlayerPrefs::SetInt("HotelLvl1", level);
        Platform::PlayerPrefs::SetInt("HotelProgress1", progress);
        // Today's attendance is taken, so its popup does not open over the pans.
        Platform::PlayerPrefs::SetString(
            "DateLastRefreshDailyAttendance",
            std::to_string(Dask::Utils::DateUtils::Clock->UtcMilliseconds() / 1000));
        Platform::PlayerPrefs::SetString("DailyAttendanceRewardClaimed", "True");
        Platform::Screen::SetResolution(540, 960, false);
        start = Boot();
        ASSERT_TRUE(RunUntil([&] { return Playing(); }));
        // The offline notice of a first start (no backend here) holds the camera until its OK.
        RunFrames(120);
        OkMessageBoxes(60);
        RestScales();
    }
    // The scale the scene gives the place HUDs (taken from the largest: the camera may already
    // have shrunk some for its pans).
    void RestScales() {
        sceneScale = 0;
        for (auto* hud : Platform::FindObjectsOfType<Game::Level::EntityHudView>(true))
            sceneScale = std::max(sceneScale, hud->transform()->localScale().x);
    }
    // Runs the frames and reports the largest place HUD seen on any of them.
    float LargestHud(int frames) {
        float largest = 0;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            for (auto* hud : Platform::FindObjectsOfType<Game::Level::EntityHudView>(true))
                largest = std::max(largest, hud->transform()->localScale().x);
        }
        return largest;
    }
    Game::Level::CameraController* Rig() const {
        return Game::UI::TutorialCtl::Instance()->CameraController();
    }
    // Ten seconds at the game's frame rate: time for the pans and the five-second pop-backs.
    static constexpr int kTenSeconds = 600;

    Game::GameStartBehaviour* start = nullptr;
    float sceneScale = 0;
};

// Saves a player can hold: below the first target, past it, and at the top level past its target.
TEST_F(ProgressPastTargetPlay, TheCameraPansOverTheUpgradablePlacesAndEveryHudComesBackAtItsOwnSize) {
    struct Case {
        int level, progress;
    };
    for (const Case c : {Case{1, 5}, Case{1, 7}, Case{5, 5000}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " progress " + std::to_string(c.progress));
        TearDown();
        SetUp();
        BootWith(c.level, c.progress);
        if (HasFatalFailure()) return;
        ASSERT_GT(sceneScale, 0);
        EXPECT_LE(LargestHud(kTenSeconds), sceneScale * 1.001f) << "a place HUD grew past its own size";
        ASSERT_NE(Rig(), nullptr);
        EXPECT_TRUE(RunUntil([&] { return Rig()->IsTargetingPlayer(); }, 1200)) << "the pans end";
        RunFrames(kTenSeconds / 2);
        for (auto* hud : Platform::FindObjectsOfType<Game::Level::EntityHudView>(true))
            EXPECT_NEAR(hud->transform()->localScale().x, sceneScale, sceneScale * 0.001f)
                << hud->gameObject()->name() << " is back at its size";
        EXPECT_EQ(Gm()->Model->LoadLvl(), c.level) << "the save's level is kept";
        EXPECT_EQ(Gm()->Model->LoadProgress(), c.progress) << "and its progress";
    }
}

// The way a player gets there: progress granted past the last level's target lifts the level to the
// top and goes on growing there; the places it opens are panned to and the world stays in view.
TEST_F(ProgressPastTargetPlay, ProgressGrantedPastTheTopLevelsTargetLeavesEveryHudAtItsOwnSize) {
    BootWith(4, 0);
    if (HasFatalFailure()) return;
    auto* level = GamePlayState::levelView.Get();
    ASSERT_NE(level, nullptr);
    const int top = level->MaxLevels();
    ASSERT_EQ(top, 5);
    auto gm = Gm();
    gm->FireAddGameProgress({}, level->MaxProgress(4), Game::ProgressActionType::RoomUnlock, "room_1_area_1");
    ASSERT_GT(sceneScale, 0);
    float largest = LargestHud(kTenSeconds);
    EXPECT_EQ(gm->Model->LoadLvl(), top);
    for (int grant = 0; grant < 3; ++grant) {
        gm->FireAddGameProgress({}, level->MaxProgress(top) + 1, Game::ProgressActionType::RoomUnlock,
                                "room_1_area_1");
        largest = std::max(largest, LargestHud(kTenSeconds / 2));
    }
    EXPECT_EQ(gm->Model->LoadLvl(), top) << "the level stays at the top";
    EXPECT_GT(gm->Model->LoadProgress(), level->MaxProgress(top));
    EXPECT_LE(largest, sceneScale * 1.001f) << "a place HUD grew past its own size";
}

}  // namespace
