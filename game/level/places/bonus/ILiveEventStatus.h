#pragma once
// Whether a live event runs, as the bonus pick-ups ask.
#include "kit/core/seams/Seam.h"

namespace Game::Level {

class ILiveEventStatus : public Dask::Core::SeamImplementation {
public:
    virtual bool IsLiveEventOn() const = 0;
};

}  // namespace Game::Level
