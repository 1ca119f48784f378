#pragma once
// Ad placements, with their fixed codes. A placement's name is the text the network is given.
#include <string>

namespace Game::Services {

enum class AdsType {
    Bonus_Poison = 0,
    Bonus_Reward = 1,
    Bonus_Cash = 2,
    Item_Movespd = 3,
    Item_Unicorn = 4,
    Refill_Toilet = 5,
    Refill_Sauna = 6,
    Refill_TeaRoom = 7,
    Decor_Option = 8,
    VIP_Client = 9,
    Free_Clover = 10,
    Free_Gem = 11,
    Free_Cash = 12,
    Fill_Req = 13,
    Item_Carry = 14,
    Staff_Movespd = 15,
    Collect_Coin = 16,
    Awake_Client = 17,
    Awake_Staff = 18,
    RefillUI_Toilet = 19,
    RefillUI_Sauna = 20,
    RefillUI_TeaRoom = 21,
    Idle_Cash = 22,
    Break_Time = 23,
    AFK = 24,
    All_Scene = 25,
    Unknown = 999
};

std::string ToString(AdsType type);

// Codes 0 to 22: the placements that play a rewarded ad.
inline bool IsRewardedPlacement(AdsType type) {
    const int code = static_cast<int>(type);
    return code >= 0 && code <= static_cast<int>(AdsType::Idle_Cash);
}

}  // namespace Game::Services
