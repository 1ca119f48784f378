#pragma once
// The wall clock: milliseconds since 1970-01-01 UTC. The date helpers and the sync machine each
// read theirs through a seam, so a test can script one without moving the other.
#include <cstdint>
#include <string_view>

#include "kit/core/seams/Seam.h"

namespace Dask::Utils {

class IUtcClock : public Dask::Core::SeamImplementation {
public:
    virtual int64_t UtcMilliseconds() const = 0;
};

// The system's real-time clock (not the frame loop's virtual one: saved dates are real dates).
class SystemUtcClock final : public IUtcClock {
public:
    int64_t UtcMilliseconds() const override;
    std::string_view ImplementationName() const override { return "SystemUtcClock"; }
};

}  // namespace Dask::Utils
