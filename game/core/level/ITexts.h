#pragma once
// The texts the game builds in code: a key and a category name to the current language's text.
#include <string>

#include "kit/core/seams/Seam.h"

namespace Game {

class ITexts : public Dask::Core::SeamImplementation {
public:
    // The raw translation of "category/key" (of the key alone for an empty or "NONE" category), the
    // key itself when the table has no such term. Placeholders are left for the caller to fill.
    virtual std::string GetString(const std::string& key, const std::string& category) const = 0;
};

}  // namespace Game
