#pragma once
// The frame loop's own clock: seconds since the start, real in a window and virtual (fixed steps)
// in headless runs. Services that measure play or space their work out read it through this
// seam, so a test can move it without stepping frames.
#include <string_view>

#include "kit/core/seams/Seam.h"

namespace Dask::Utils {

class IFrameClock : public Dask::Core::SeamImplementation {
public:
    // Seconds since the application started.
    virtual double RealtimeSinceStartup() const = 0;
};

// The engine's time since start-up.
class EngineFrameClock final : public IFrameClock {
public:
    double RealtimeSinceStartup() const override;
    std::string_view ImplementationName() const override { return "EngineFrameClock"; }
};

class FrameClock {
public:
    static inline Dask::Core::Seam<IFrameClock> Clock{"FrameClock::Clock",
                                                      [] { return std::make_shared<EngineFrameClock>(); }};
    static double Now() { return Clock->RealtimeSinceStartup(); }
};

}  // namespace Dask::Utils
