#pragma once
// What the backend client reads of the local player store's account model: the backend player
// id and the custom id this device holds. The store wires these at set-up; unset, both read empty.
#include <functional>
#include <string>

namespace Brisko::PlayFabAPI {

struct LocalAccount {
    static inline std::function<std::string()> PlayFabIdSource;
    static inline std::function<std::string()> CustomIdSource;

    static std::string GetPlayFabId() { return PlayFabIdSource ? PlayFabIdSource() : std::string(); }
    static std::string GetCustomId() { return CustomIdSource ? CustomIdSource() : std::string(); }
};

}  // namespace Brisko::PlayFabAPI
