#pragma once
// What the backend client reads of the account this device holds: the backend player id and the
// custom id. The local player store answers it once the game wires it; the backend layer does not
// know the store.
#include <memory>
#include <string>
#include <string_view>

#include "kit/core/seams/Seam.h"

namespace Brisko::PlayFabAPI {

class ILocalAccountSource : public Dask::Core::SeamImplementation {
public:
    virtual std::string PlayFabId() const = 0;
    virtual std::string CustomId() const = 0;
};

// Stands in for the local player store before it is wired: a device that holds no account, so
// both ids read empty.
class NoLocalAccount final : public ILocalAccountSource {
public:
    std::string PlayFabId() const override { return {}; }
    std::string CustomId() const override { return {}; }
    std::string_view ImplementationName() const override { return "NoLocalAccount"; }
    bool IsStandIn() const override { return true; }
};

struct LocalAccount {
    static inline Dask::Core::Seam<ILocalAccountSource> Source{
        "LocalAccount::Source", [] { return std::make_shared<NoLocalAccount>(); }};

    static std::string GetPlayFabId() { return Source->PlayFabId(); }
    static std::string GetCustomId() { return Source->CustomId(); }
};

}  // namespace Brisko::PlayFabAPI
