#pragma once
// What an unwired resource seam holds: no load starts, so every asynchronous load finishes at once
// with nothing. The game wires the content loader at start.
#include "game/core/util/IResourceLoader.h"

namespace Orl {

class NoResourceLoader final : public IResourceLoader {
public:
    std::shared_ptr<ResourceRequest> Load(const std::string&) override { return nullptr; }
    std::string_view ImplementationName() const override { return "NoResourceLoader"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Orl
