// World 1 from a fresh save as two kinds of new player meet it, in the executable's headless run.
// One knows nothing of the level and follows only the tutorial's hand and the onboarding goals'
// arrows: he reaches the world's second level without being stuck on a goal, seeing the first
// lessons in their order and every lesson the tutorial counts as done. The other mashes the
// screen (taps, drags and the back key, at random) for half an hour: he never leaves the ground
// and play goes on. (A masher rarely buys anything: the first room waits behind the check-in and
// cleaning lessons, which random touches seldom finish; the log says how far he got.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game/hud/TutorialCtl.h"
#include "tests/play/AppRunSupport.h"
#include "tests/play/GroundSupport.h"
#include "tests/play/ReplaySegmentSupport.h"
#include "tests/play/ToWorld2Player.h"

namespace {

namespace Seg = PlayTest::Segments;
using Game::States::GamePlayState;

class NewcomerPlay : public PlayTest::AppRunFixture {
protected:
    static std::shared_ptr<Game::GameManager> Gm() { return GamePlayState::gameManager.lock(); }
    bool Playing(Game::GameStartBehaviour* start) const {
        auto gm = Gm();
        return start->CurrentStateName() == "GamePlayState" && gm && gm->Model->Hotel == 1;
    }
    static int BoughtCount() {
        auto gm = Gm();
        return gm ? static_cast<int>(Seg::Bought(*gm).size()) : 0;
    }
};

TEST_F(NewcomerPlay, FollowingOnlyTheHandAndTheGoalsReachesLevelTwo) {
    auto* start = StartApp(1);
    ASSERT_NE(start, nullptr);
    PlayTest::ToWorld2Player player(Platform::Time::unscaledTime(), start);
    player.followGuides = true;
    SetPoller([&] { player.Poll(); });
    // The tutorial's steps in the order they first showed.
    std::vector<int> seen;
    auto watchSteps = [&] {
        if (!Game::UI::TutorialCtl::IsInstanceValid()) return;
        auto* tutorial = Game::UI::TutorialCtl::Instance();
        for (int i = 0; i < Game::UI::TutorialStepCount; ++i)
            if (tutorial->IsStepActive(i) && std::find(seen.begin(), seen.end(), i) == seen.end())
                seen.push_back(i);
    };
    // A goal that stays up for this long means the newcomer is stuck on it.
    constexpr int kStuckFrames = 20 * 60 * 60;
    constexpr int kMaxFrames = 90 * 60 * 60;
    int goal = -1, goalSince = 0, frames = 0;
    std::string lastStage;
    for (; frames < kMaxFrames; ++frames) {
        Platform::Application::Step();
        watchSteps();
        auto gm = Gm();
        if (!Playing(start)) continue;
        if (gm->Model->LoadLvl() >= 2) break;
        if (auto* onboarding = Game::Progression::OnboardingQuestController::Instance()) {
            if (onboarding->OnboardingQuestIndex() != goal) {
                goal = onboarding->OnboardingQuestIndex();
                goalSince = frames;
            }
            ASSERT_LT(frames - goalSince, kStuckFrames)
                << "stuck on onboarding goal " << goal << " at " << player.stage << ": " << player.Describe();
        }
        if (player.stage != lastStage || frames % 3600 == 0) {
            lastStage = player.stage;
            std::fprintf(stderr, "[newcomer %7.1f s] %-10s goal %d level %d progress %d cash %d %s\n",
                         frames / 60.0, player.stage.c_str(), goal, gm->Model->LoadLvl(),
                         gm->Model->LoadProgress(), gm->Model->MoorvaleCash(), player.Describe().c_str());
        }
    }
    SetPoller({});
    ASSERT_LT(frames, kMaxFrames) << "no second level in 90 minutes; at " << player.stage;
    ASSERT_GE(seen.size(), 3u) << "the first lessons never showed";
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 3), (std::vector<int>{0, 1, 2}))
        << "check-in, cleaning, then buying a room";
    // Every lesson stored as done was shown to him first.
    for (int i = 0; i < Game::UI::TutorialStepCount; ++i)
        if (Platform::PlayerPrefs::GetInt("TutorialState_" + std::to_string(i), 0) == 1) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), i), seen.end()) << "step " << i << " done unseen";
        }
}

class MashingNewcomer : public NewcomerPlay, public ::testing::WithParamInterface<unsigned> {};

TEST_P(MashingNewcomer, StaysOnTheGroundAndInPlay) {
    auto* start = StartApp(GetParam());
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Playing(start); }, 5000, 120));
    RunFrames(60);
    const PlayTest::Rect ground = PlayTest::GroundBounds();
    ASSERT_LT(ground.minX, ground.maxX) << "no walkable ground";

    std::mt19937 random(GetParam());
    auto screen = [&] {
        return Platform::Vector2{static_cast<float>(std::uniform_int_distribution<>(0, 539)(random)),
                                 static_cast<float>(std::uniform_int_distribution<>(0, 959)(random))};
    };
    // One gesture at a time: a tap, a drag of up to two seconds, or the back key.
    struct Gesture {
        int framesLeft = 0;
        Platform::Vector2 at, step;
        bool finger = false, key = false;
    } g;
    int wait = 0;
    SetPoller([&] {
        if (g.key) {
            Platform::Input::FeedKey(Platform::KeyCode::Escape, false);
            g.key = false;
        } else if (g.finger) {
            if (--g.framesLeft > 0) {
                g.at = {g.at.x + g.step.x, g.at.y + g.step.y};
                Platform::Input::FeedFingerMove(1, g.at);
            } else {
                Platform::Input::FeedFingerUp(1, g.at);
                g.finger = false;
                wait = std::uniform_int_distribution<>(6, 240)(random);
            }
        } else if (--wait <= 0) {
            const int kind = std::uniform_int_distribution<>(0, 19)(random);
            if (kind == 0) {
                Platform::Input::FeedKey(Platform::KeyCode::Escape, true);
                g.key = true;
                wait = 30;
                return;
            }
            g.finger = true;
            g.at = screen();
            g.framesLeft = kind < 10 ? 3 : std::uniform_int_distribution<>(10, 120)(random);
            const Platform::Vector2 to = screen();
            g.step = {(to.x - g.at.x) / static_cast<float>(g.framesLeft),
                      (to.y - g.at.y) / static_cast<float>(g.framesLeft)};
            Platform::Input::FeedFingerDown(1, g.at);
        }
    });
    constexpr int kFrames = 30 * 60 * 60;
    int offGround = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        Platform::Application::Step();
        if (frame % 60 != 0 || !Playing(start)) continue;
        auto gm = Gm();
        if (!gm->Player.get() || !gm->Player.Buffs()) continue;
        const auto p = gm->Player.Buffs()->GetPlayerPosition();
        if (frame % (5 * 60 * 60) == 0) {
            auto* tutorial =
                Game::UI::TutorialCtl::IsInstanceValid() ? Game::UI::TutorialCtl::Instance() : nullptr;
            std::fprintf(stderr, "[masher %4d min] at %.1f,%.1f cash %d bought %d lesson %d%s\n",
                         frame / 3600, p.x, p.z, gm->Model->MoorvaleCash(), BoughtCount(),
                         tutorial ? tutorial->CurrentIndex() : -1,
                         Dask::UI::UIInputBlockingPanel::IsShowing() ? " [input blocked]" : "");
        }
        if (!ground.Holds(p) && ++offGround == 1)
            ADD_FAILURE() << "the player left the ground at " << p.x << "," << p.z;
    }
    SetPoller({});
    EXPECT_TRUE(Playing(start)) << "the mashing left play";
    EXPECT_EQ(offGround, 0) << "seconds off the ground";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MashingNewcomer, ::testing::Values(3u, 11u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
