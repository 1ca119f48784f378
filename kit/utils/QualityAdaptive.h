#pragma once
// Measures the average frame rate over fixed intervals and steps the quality level down or up;
// removes itself once the rate is stable or once the level starts to swing back and forth.
#include "platform/async/Routine.h"
#include "platform/engine/MonoBehaviour.h"

namespace Dask::Utils {

class QualityAdaptive : public Platform::MonoBehaviour {
public:
    float TimeIntervalToAdaptQualitySettings = 5;
    float LowerFPSThreshold = 25;
    float UpperFPSThreshold = 40;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    float UpdateCumulativeAverageFPS(float newFPS);

    int numberOfDataPoints() const { return _numberOfDataPoints; }
    float currentAverageFps() const { return _currentAverageFps; }
    int stability() const { return _stability; }
    int flickering() const { return _flickering; }
    bool lastMovementWasDown() const { return _lastMovementWasDown; }

private:
    Platform::Async::Routine Adapt();
    // One decision on the interval's average; false when the component removed itself.
    bool Decide();

    int _numberOfDataPoints = 0;
    float _currentAverageFps = 0;
    int _stability = 0;
    bool _lastMovementWasDown = false;
    int _flickering = 0;
};

}  // namespace Dask::Utils
