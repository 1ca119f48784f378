#pragma once
// A wall clock a test scripts: whatever the function says now is.
#include <functional>
#include <memory>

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

}  // namespace TestDoubles
