#pragma once
#include <string>

#include "kit/playerdata/LocalBaseModel.h"

namespace Brisko::LocalPlayerData {

// What the sync machine needs of every model holder: its storage key and its model.
class PlayerInterface {
public:
    virtual ~PlayerInterface() = default;
    virtual std::string GetKey() const = 0;
    virtual LocalBaseModel& GetModel() = 0;
};

}  // namespace Brisko::LocalPlayerData
