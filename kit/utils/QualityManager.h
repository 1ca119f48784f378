#pragma once
// Keeps the engine's graphics quality level among the three named levels, derives the two
// feature flags from it and tells a listener of a change. Can pick a starting level from the
// device's graphics, processor and screen facts.
#include <functional>
#include <string>

#include "kit/utils/Singleton.h"

namespace Dask::Utils {

enum class QualityLevel : int { Low = 0, Medium = 1, High = 2 };
const char* QualityLevelName(QualityLevel level);

class QualityManager : public Singleton<QualityManager> {
public:
    QualityManager() = default;

    bool EnableBeautify = true;
    bool EnableReflection = true;
    std::function<void()> OnQualityChanged;

    QualityLevel GetQualityLevel() const;
    bool IsMaxQuality() const;
    bool IsMinQuality() const;
    void IncreaseLevel();
    void DecreaseLevel();
    void AutoDetectQualityLevel();

    // The fill-rate estimate and the level it gives (AutoDetectQualityLevel's arithmetic).
    static int FillRate(int shaderLevel, int processorCount, int graphicsMemoryMb);
    static float Need(int screenWidth, int screenHeight);
    static QualityLevel LevelFor(float need, int fillRate);

private:
    static bool LevelCountMatches();
    void SetLevel(int level);
};

}  // namespace Dask::Utils
