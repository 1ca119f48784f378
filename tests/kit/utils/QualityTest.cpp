/*
 * Covers how a quality level is chosen from device figures, stepped by hand and adapted to the
 * measured frame rate. The arithmetic is tested through static functions with plain numbers, the
 * rest through the QualityManager singleton, which writes to the engine's QualitySettings and
 * reports changes through a callback. The adaptive component is driven by headless frames of a
 * scripted length. Manager, settings and system info are global, so what a test sets there must be
 * undone or set anew.
 */
#include <gtest/gtest.h>

#include "kit/utils/QualityAdaptive.h"
#include "kit/utils/QualityManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SystemInfo.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Dask::Utils;
using Platform::QualitySettings;

namespace {
class QualityTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        q = &QualityManager::Instance();
        q->OnQualityChanged = [this] { ++changes; };
    }
    void TearDown() override {
        // The callback captures this fixture and the manager outlives it, so leaving it set would
        // let a later change write into a destroyed object.
        q->OnQualityChanged = nullptr;
        Platform::SystemInfo::Reset();
        EngineFixture::TearDown();
    }
    QualityManager* q = nullptr;
    int changes = 0;
};
}  // namespace

TEST(QualityArithmeticTest, FillRateNeedAndLevel) {
    struct Case {
        int shader, cpus, vram, width, height;
        int fillRate;
        QualityLevel level;
    };
    const Case cases[] = {
        {50, 8, 4096, 1080, 2400, 18000, QualityLevel::High},
        {25, 2, 256, 720, 1600, 2000, QualityLevel::Medium},
        {5, 1, 64, 720, 1600, 500, QualityLevel::Low},
        {15, 4, 129, 720, 1280, 2600, QualityLevel::Medium},
        {9, 3, 128, 480, 800, 1000, QualityLevel::Medium},  // 1000 x2, halved
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QualityManager::FillRate(c.shader, c.cpus, c.vram), c.fillRate) << c.shader;
        // The level depends on the rate relative to the need: the same 720 x 1600 screen gets
        // Medium at 2000, about 52 times its need, and Low at 500, about 13 times.
        EXPECT_EQ(QualityManager::LevelFor(QualityManager::Need(c.width, c.height), c.fillRate), c.level)
            << c.shader;
    }
    // Both values fit 30 per million pixels plus 3.6: 1080 * 2400 is 2.592 million, giving 77.76 +
    // 3.6 = 81.36.
    EXPECT_NEAR(QualityManager::Need(1080, 2400), 81.36f, 1e-3f);
    EXPECT_NEAR(QualityManager::Need(720, 1600), 38.16f, 1e-3f);
}

TEST_F(QualityTest, LevelsStepWithinRangeAndSetTheFlags) {
    // Engine levels 0, 1 and 2 stand for Low, Medium and High, so this starts at the top and the
    // increase has nowhere to go.
    QualitySettings::SetQualityLevel(2);
    q->IncreaseLevel();
    EXPECT_EQ(changes, 0);
    q->DecreaseLevel();
    EXPECT_EQ(q->GetQualityLevel(), QualityLevel::Medium);
    EXPECT_TRUE(q->EnableBeautify);
    EXPECT_FALSE(q->EnableReflection);
    q->DecreaseLevel();
    EXPECT_TRUE(q->IsMinQuality());
    EXPECT_FALSE(q->EnableBeautify);
    // Already at the bottom: the step is dropped, and the count stays at the two real decreases.
    q->DecreaseLevel();
    EXPECT_EQ(changes, 2);
    q->IncreaseLevel();
    q->IncreaseLevel();
    EXPECT_TRUE(q->IsMaxQuality());
    EXPECT_TRUE(q->EnableReflection);
}

TEST_F(QualityTest, AutoDetectAtTheCurrentLevelSetsFlagsWithoutTellingListeners) {
    Platform::SystemInfo::SetGraphicsShaderLevel(25);
    Platform::SystemInfo::SetProcessorCount(2);
    Platform::SystemInfo::SetGraphicsMemorySize(256);
    Platform::Screen::SetResolution(720, 1600, true);
    // These device figures work out to Medium, which is level 1, so detection finds the level
    // already in place.
    QualitySettings::SetQualityLevel(1);
    // A flag that does not belong to Medium shows that the flags are rewritten even when the level
    // stays.
    q->EnableReflection = true;
    q->AutoDetectQualityLevel();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(q->EnableReflection);
    QualitySettings::SetQualityLevel(2);
    q->AutoDetectQualityLevel();
    EXPECT_EQ(q->GetQualityLevel(), QualityLevel::Medium);
    EXPECT_EQ(changes, 1);
}

TEST_F(QualityTest, OtherThanThreeEngineLevelsChangesNothing) {
    // With a fourth name the three enum values no longer map onto the engine's levels, so both
    // calls must back out before touching anything.
    QualitySettings::SetNames({"Low", "Medium", "High", "Ultra"});
    QualitySettings::SetQualityLevel(1);
    EngineTest::LogCapture log;
    q->IncreaseLevel();
    q->AutoDetectQualityLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(log.Contains("Please update eQualityLevel to the new quality levels."));
}

// Frame rates by interval drive the adaptation: each interval runs at one frame rate.
TEST_F(QualityTest, AdaptationStepsByFrameRateAndRemovesItself) {
    struct Case {
        const char* name;
        int startLevel;
        std::vector<double> fpsPerInterval;
        int endLevel;
        int intervalsUntilRemoved;  // the component is gone after this many
    };
    // Four steady intervals from a fresh start remove the component. After two drops the count
    // stands at -2, so six are needed, which makes 8 with the drops.
    const Case cases[] = {
        {"stable", 2, {30, 30, 30, 30}, 2, 4},
        // Flickering 1, 2, 3: the third change removes it at the lower level.
        {"down up down", 1, {20, 60, 20}, 0, 3},
        // Two downward changes in a row count one reversal; stability climbs back from -2.
        {"down twice then stable", 2, {20, 20, 30, 30, 30, 30, 30, 30}, 0, 8},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not per row, so the loop resets the application itself.
        Platform::Application::ResetForTests();
        QualitySettings::SetQualityLevel(c.startLevel);
        auto* go = Platform::GameObject::Create("quality");
        auto* adaptive = go->AddComponent<QualityAdaptive>();
        adaptive->TimeIntervalToAdaptQualitySettings = 1.0f;
        // The handle turns false once the component is destroyed, when the raw pointer may no
        // longer be used.
        Platform::Handle<QualityAdaptive> handle(adaptive);
        int intervals = 0;
        for (double fps : c.fpsPerInterval) {
            ASSERT_TRUE(handle) << c.name << " removed early, after " << intervals;
            Platform::Application::SetHeadlessFrameStep(1.0 / fps);
            // Frames at this rate until the interval's decision (its measurement starts over).
            int guard = 0;
            // The data point count is 0 both before an interval and after its decision, so one
            // frame must run before it is tested. The handle is checked first because the decision
            // may remove the component, and the guard ends the loop if no decision comes.
            do Frames(1);
            while (handle && handle->numberOfDataPoints() != 0 && ++guard < 1000);
            ++intervals;
        }
        // Together with the assertion at the top of the loop this fixes the moment of removal:
        // present before the last interval, gone after it.
        EXPECT_FALSE(handle) << c.name;
        EXPECT_EQ(intervals, c.intervalsUntilRemoved) << c.name;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.endLevel) << c.name;
    }
}
