/*
 * Keeps the process-wide list of seams: each one enters itself on construction and leaves on
 * destruction, and lookup and reset walk that list.
 */
#include "kit/core/seams/Seam.h"

#include <algorithm>

namespace Dask::Core {

SeamBase::SeamBase(std::string name) : _name(std::move(name)) {
    Seams::Registry().push_back(this);
}

SeamBase::~SeamBase() {
    auto& all = Seams::Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Built on first use, so static seams can register in any initialisation order, and destroyed
// after them.
std::vector<SeamBase*>& Seams::Registry() {
    static std::vector<SeamBase*> all;
    return all;
}

const std::vector<SeamBase*>& Seams::All() {
    return Registry();
}

SeamBase* Seams::Find(std::string_view name) {
    for (auto* seam : Registry())
        if (seam->Name() == name) return seam;
    return nullptr;
}

void Seams::ResetAll() {
    for (auto* seam : Registry()) seam->Reset();
}

}  // namespace Dask::Core
