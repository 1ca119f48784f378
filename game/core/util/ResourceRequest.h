#pragma once
// An asset load in flight: polled once per frame until done, then read. The content loader
// hands these out; the asset is held type-erased so a caller can ask for the type it expects.
#include <any>

namespace Orl {

class ResourceRequest {
public:
    virtual ~ResourceRequest() = default;
    virtual bool IsDone() const = 0;
    // The loaded asset; empty when the path held nothing.
    virtual std::any Asset() const = 0;
};

}  // namespace Orl
