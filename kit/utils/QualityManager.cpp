/*
 * The current level is held by the engine's QualitySettings and read afresh on each query, so
 * nothing here can go stale when other code changes it. The class's own changes pass through
 * SetLevel, which updates the feature flags, then the engine, then the listener. Automatic
 * detection estimates what the device can fill and what the screen needs, and LevelFor compares
 * the two.
 */
#include "kit/utils/QualityManager.h"

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SystemInfo.h"

namespace Dask::Utils {

using Platform::QualitySettings;

namespace {
constexpr int kLevelCount = 3;
}

const char* QualityLevelName(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low:
            return "Low";
        case QualityLevel::Medium:
            return "Medium";
        case QualityLevel::High:
            return "High";
    }
    return "Low";
}

QualityLevel QualityManager::GetQualityLevel() const {
    const int level = QualitySettings::GetQualityLevel();
    // An engine index outside the three named levels reads as Low, and IsMinQuality agrees with
    // that.
    return level >= 0 && level <= 2 ? static_cast<QualityLevel>(level) : QualityLevel::Low;
}

bool QualityManager::IsMaxQuality() const {
    return QualitySettings::GetQualityLevel() == 2;
}

bool QualityManager::IsMinQuality() const {
    const int level = QualitySettings::GetQualityLevel();
    return level != 1 && level != 2;
}

void QualityManager::IncreaseLevel() {
    const int level = QualitySettings::GetQualityLevel();
    // The guard keeps the target within 0 to 2; from -1 the step lands on Low.
    if (level >= -1 && level <= 1) SetLevel(level + 1);
}

void QualityManager::DecreaseLevel() {
    const int level = QualitySettings::GetQualityLevel();
    // An index of 3, one past High, steps down to High; Low stays where it is.
    if (level >= 1 && level <= 3) SetLevel(level - 1);
}

bool QualityManager::LevelCountMatches() {
    // Levels are passed to the engine as plain indices, so with a different number of engine
    // levels an index could mean another level. SetLevel and detection then change nothing.
    if (static_cast<int>(QualitySettings::names().size()) == kLevelCount) return true;
    Platform::Debug::LogError("Please update eQualityLevel to the new quality levels.");
    return false;
}

void QualityManager::SetLevel(int level) {
    if (!LevelCountMatches()) return;
    switch (level) {
        case 0:
            EnableBeautify = false;
            EnableReflection = false;
            break;
        case 1:
            EnableBeautify = true;
            EnableReflection = false;
            break;
        case 2:
            EnableBeautify = true;
            EnableReflection = true;
            break;
        default:
            break;
    }
    // This test comes after the flags on purpose: both start out true, so setting the level the
    // engine already has still brings them in line. The listener runs only on a real change, and
    // last, so it sees the new flags and level.
    if (level == QualitySettings::GetQualityLevel()) return;
    QualitySettings::SetQualityLevel(level, false);
    if (OnQualityChanged) OnQualityChanged();
}

int QualityManager::FillRate(int shaderLevel, int processorCount, int graphicsMemoryMb) {
    // Shader level 35 with 8 processors and 1024 MB gives 3000 * 3 * 2 = 18000. Memory between 129
    // and 511 MB leaves the rate as it is, and results range from 500 to 18000.
    int rate = shaderLevel < 10 ? 1000 : shaderLevel < 20 ? 1300 : shaderLevel < 30 ? 2000 : 3000;
    if (processorCount >= 6)
        rate *= 3;
    else if (processorCount >= 3)
        rate *= 2;
    if (graphicsMemoryMb >= 512)
        rate *= 2;
    else if (graphicsMemoryMb <= 128)
        rate /= 2;
    return rate;
}

float QualityManager::Need(int screenWidth, int screenHeight) {
    // A 1920 x 1080 screen gives (2073600 + 120000) * 0.00003, about 65.8.
    return static_cast<float>(screenWidth * screenHeight + 120000) * 0.00003f;
}

QualityLevel QualityManager::LevelFor(float need, int fillRate) {
    static constexpr float kWeights[5] = {5, 30, 100, 200, 320};
    // Climbs while the next level's weighted need is below the rate. A need of 65.8 asks for about
    // 1974 for Medium and 6580 for High, so 18000 gives High and 4000 gives Medium. Low needs no
    // test.
    int level = 0;
    while (level < 2 && need * kWeights[level + 1] < static_cast<float>(fillRate)) ++level;
    return static_cast<QualityLevel>(level);
}

void QualityManager::AutoDetectQualityLevel() {
    // SetLevel checks this too, but stopping here avoids logging a detected level that would not
    // be applied.
    if (!LevelCountMatches()) return;
    const int shader = Platform::SystemInfo::graphicsShaderLevel();
    const int vram = Platform::SystemInfo::graphicsMemorySize();
    const int cpus = Platform::SystemInfo::processorCount();
    Platform::Debug::Log(fmt::format("System Info: shaderLevel={} vram={} cpus={}", shader, vram, cpus));
    const int fillRate = FillRate(shader, cpus, vram);
    const int width = Platform::Screen::width(), height = Platform::Screen::height();
    const float need = Need(width, height);
    const QualityLevel level = LevelFor(need, fillRate);
    Platform::Debug::Log(fmt::format("Auto detect quality: {}x{} need {} has {} = {} level", width, height,
                                     need, fillRate, QualityLevelName(level)));
    SetLevel(static_cast<int>(level));
}

}  // namespace Dask::Utils
