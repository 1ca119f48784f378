#pragma once
// The shop's current cash prices that the attendance cash formulas are based on.
#include "kit/core/seams/Seam.h"

namespace Orl::Config {

class IShopCashPrices : public Dask::Core::SeamImplementation {
public:
    virtual int Lowest() const = 0;
    virtual int Highest() const = 0;
};

}  // namespace Orl::Config
