#pragma once
// Starts loading an asset by its resource path.
#include <memory>
#include <string>

#include "game/core/util/ResourceRequest.h"
#include "kit/core/seams/Seam.h"

namespace Orl {

class IResourceLoader : public Dask::Core::SeamImplementation {
public:
    // The load in flight; none when nothing can be loaded from that path.
    virtual std::shared_ptr<ResourceRequest> Load(const std::string& path) = 0;
};

}  // namespace Orl
