// The tutorial's record: the guarded chain of the first steps, independent steps, and what is
// stored when a step completes (exactly that step, whichever step the chain stands on).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/hud/TutorialCtl.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/seams/Seam.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Brisko::Analytics::AnalyticsManager;
using Game::UI::TutorialCtl;
using Platform::PlayerPrefs;

namespace {

// Drives the tutorial controller through whole launches over one in-memory store, then looks at
// what it stored and which analytics events it sent. Each launch throws away the old controller
// and game manager and builds new ones, so whatever a later launch knows about finished steps
// comes from the store. Static state of the seams, the analytics and the controller is reset on
// both sides of a test. The store is removed only after the engine teardown, so objects destroyed
// there still find it.
class Tutorial : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Dask::Core::Seams::ResetAll();
        AnalyticsManager::ResetForTests();
        TutorialCtl::ResetForTests();
        config.DefaultHotel = 1;
    }
    void TearDown() override {
        TutorialCtl::ResetForTests();
        AnalyticsManager::ResetForTests();
        Dask::Core::Seams::ResetAll();
        EngineFixture::TearDown();
        PlayerPrefs::SetStore(nullptr);
    }
    // A launch: a fresh controller over what the store holds.
    TutorialCtl* Launch() {
        // The old controller goes before the game manager is replaced below, because Setup gave it
        // a raw pointer to that manager.
        if (auto* old = TutorialCtl::IsInstanceValid() ? TutorialCtl::Instance() : nullptr)
            Platform::Object::DestroyImmediate(old->gameObject());
        TutorialCtl::ResetForTests();
        gm = std::make_unique<Game::GameManager>(config);
        auto* ctl = Platform::GameObject::Create("Tutorial")->AddComponent<TutorialCtl>();
        ctl->Setup(gm.get(), nullptr);
        return ctl;
    }
    // Lists the finished steps in rising order from their own keys; a missing key reads as 0, not
    // done.
    static std::vector<int> Stored() {
        std::vector<int> steps;
        for (int i = 0; i < Game::UI::TutorialStepCount; ++i)
            if (PlayerPrefs::GetInt("TutorialState_" + std::to_string(i), 0) == 1) steps.push_back(i);
        return steps;
    }
    static int Count(const std::string& name) {
        int n = 0;
        for (auto& e : AnalyticsManager::EventNames()) n += e == name;
        return n;
    }
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
};

TEST_F(Tutorial, TheFirstStepsRunInOrderAndEachCompletionStoresItsOwnStep) {
    auto* t = Launch();
    EXPECT_EQ(t->CurrentIndex(), 0);
    t->EnableTutorial(2);
    EXPECT_FALSE(t->IsStepActive(2)) << "not the current step";
    t->EnableTutorial(0);
    t->DisableTutorial(2);
    EXPECT_TRUE(Stored().empty()) << "completing a step out of turn does nothing";
    t->DisableTutorial(0);
    EXPECT_EQ(t->CurrentIndex(), 1);
    EXPECT_EQ(Stored(), std::vector<int>{0});
    // This key names the last completed step, not the current one, which is already 1.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentTutorialState", -1), 0);

    // An independent step finished while the chain stands on step 1 stores that step only.
    t->EnableTutorialAsync(7);
    // The Async calls don't wait for the chain to reach step 7.
    t->DisableTutorialAsync(7);
    EXPECT_EQ(Stored(), (std::vector<int>{0, 7})) << "step 1, which is current, is not marked done";
    EXPECT_FALSE(t->IsStepComplete(1));
    t->DisableTutorialAsync(7);
    t->EnableTutorialAsync(7);
    EXPECT_FALSE(t->IsStepActive(7)) << "a completed step never comes back";

    // Next launch: past the last stored step, finished steps stay off.
    t = Launch();
    // The last completed step was 7, so the chain resumes at 7 + 1. Step 1 is passed over yet
    // still not marked complete.
    EXPECT_EQ(t->CurrentIndex(), 8);
    EXPECT_TRUE(t->IsStepComplete(0));
    EXPECT_TRUE(t->IsStepComplete(7));
    EXPECT_FALSE(t->IsStepComplete(1));
}

TEST_F(Tutorial, TheBeginningIsReportedOnceHoweverOftenStepZeroComesBack) {
    auto* t = Launch();
    t->EnableTutorial(0);
    // Hiding takes the step off without completing it, so it can be enabled again and could be
    // reported twice.
    t->HideTutorialAsync(0);
    t->EnableTutorial(0);
    t->EnableTutorial(0);
    // Events are held back until flushed, so the count is taken after this.
    AnalyticsManager::FlushPendingEvents();
    EXPECT_EQ(Count("tutorial_begin"), 1);
    t->DisableTutorial(0);
    EXPECT_EQ(Count("tutorial_step"), 1);
}

TEST_F(Tutorial, AStepRegisteredForTheEndOfStepOneRunsThenAndOnlyThen) {
    auto* t = Launch();
    int runs = 0;
    t->AddTutorial(2, [&] { ++runs; });
    // The sum tells the outcomes apart: 10 if this one replaced the first, 11 if both ran, 1 if
    // the first was kept.
    t->AddTutorial(2, [&] { runs += 10; });  // replaces the first
    t->EnableTutorial(0);
    t->DisableTutorial(0);
    // Finishing step 0 makes step 1 current, which is too early for a callback registered under 2.
    EXPECT_EQ(runs, 0);
    t->EnableTutorial(1);
    t->DisableTutorial(1);
    EXPECT_EQ(runs, 10);
    t->EnableTutorial(2);
    EXPECT_TRUE(t->IsStepActive(2));
}

}  // namespace
