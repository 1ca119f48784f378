#pragma once
// Where the design tables' draws come from.
#include "kit/core/seams/Seam.h"

namespace Orl::Config {

class IConfigRandomSource : public Dask::Core::SeamImplementation {
public:
    // An integer in [0, count), count positive.
    virtual int Range(int count) = 0;
};

}  // namespace Orl::Config
