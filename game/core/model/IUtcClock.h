#pragma once
// The calendar clock the saved days and timers are counted on.
#include <cstdint>

#include "kit/core/seams/Seam.h"

namespace Game::Domain {

class IUtcClock : public Dask::Core::SeamImplementation {
public:
    // Seconds since the Unix epoch, UTC.
    virtual int64_t UtcNowSeconds() const = 0;
};

}  // namespace Game::Domain
