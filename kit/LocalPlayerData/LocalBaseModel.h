#pragma once
#include <cstdint>

namespace Brisko::LocalPlayerData {

// Base of every stored model: Version counts the saves of the model since it was created.
struct LocalBaseModel {
    virtual ~LocalBaseModel() = default;
    int64_t Version = 0;
};

}  // namespace Brisko::LocalPlayerData
