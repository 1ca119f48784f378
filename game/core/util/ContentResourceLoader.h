#pragma once
// Loads assets by resource path from the game's built-in resource store (the content folder): a
// picture (<path>.png or .svg) arrives as a sprite, anything else the store reads as text arrives as its
// text. Loads finish on a later frame, as the store's own asynchronous loads do; an unsafe or
// missing path starts nothing.
#include "game/core/util/IResourceLoader.h"

namespace Orl {

class ContentResourceLoader final : public IResourceLoader {
public:
    std::shared_ptr<ResourceRequest> Load(const std::string& path) override;
    std::string_view ImplementationName() const override { return "ContentResourceLoader"; }
};

}  // namespace Orl
