#pragma once
// A wall clock a test scripts: whatever the function says now is.
#include <functional>
#include <memory>

#include "kit/utils/FrameClock.h"
#include "kit/utils/UtcClock.h"

namespace TestDoubles {

class ScriptedClock final : public Dask::Utils::IUtcClock {
public:
    explicit ScriptedClock(std::function<int64_t()> now) : _now(std::move(now)) {}
    int64_t UtcMilliseconds() const override { return _now(); }
    std::string_view ImplementationName() const override { return "ScriptedClock"; }

private:
    std::function<int64_t()> _now;
};

inline std::shared_ptr<ScriptedClock> ClockAt(std::function<int64_t()> now) {
    return std::make_shared<ScriptedClock>(std::move(now));
}

// The frame loop's seconds since start, as a test scripts them.
class ScriptedFrameClock final : public Dask::Utils::IFrameClock {
public:
    explicit ScriptedFrameClock(std::function<double()> now) : _now(std::move(now)) {}
    double RealtimeSinceStartup() const override { return _now(); }
    std::string_view ImplementationName() const override { return "ScriptedFrameClock"; }

private:
    std::function<double()> _now;
};

inline std::shared_ptr<ScriptedFrameClock> FrameClockAt(std::function<double()> now) {
    return std::make_shared<ScriptedFrameClock>(std::move(now));
}

}  // namespace TestDoubles
