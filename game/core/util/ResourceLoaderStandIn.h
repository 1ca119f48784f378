#pragma once
// Stands in for the content loader of assets by resource path until it is built: no load starts,
// so every asynchronous load finishes at once with nothing.
#include "game/core/util/IResourceLoader.h"

namespace Orl {

class ResourceLoaderStandIn final : public IResourceLoader {
public:
    std::shared_ptr<ResourceRequest> Load(const std::string&) override { return nullptr; }
    std::string_view ImplementationName() const override { return "ResourceLoaderStandIn"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Orl
