/*
 * Turns an ad placement into its text through one switch that a short-lived macro fills in, a case
 * for each enumerator. It keeps no state. A placement added to the enum needs a line here too, or
 * it comes out as "Unknown".
 */
#include "game/services/AdsType.h"

namespace Game::Services {

std::string ToString(AdsType type) {
    switch (type) {
// The # operator makes the text from the enumerator's own spelling, so AdsType::Free_Gem gives
// "Free_Gem" and renaming an enumerator changes the text.
#define MOORVALE_ADS_NAME(name) \
    case AdsType::name:         \
        return #name;
        MOORVALE_ADS_NAME(Bonus_Poison)
        MOORVALE_ADS_NAME(Bonus_Reward)
        MOORVALE_ADS_NAME(Bonus_Cash)
        MOORVALE_ADS_NAME(Item_Movespd)
        MOORVALE_ADS_NAME(Item_Unicorn)
        MOORVALE_ADS_NAME(Refill_Toilet)
        MOORVALE_ADS_NAME(Refill_Sauna)
        MOORVALE_ADS_NAME(Refill_TeaRoom)
        MOORVALE_ADS_NAME(Decor_Option)
        MOORVALE_ADS_NAME(VIP_Client)
        MOORVALE_ADS_NAME(Free_Clover)
        MOORVALE_ADS_NAME(Free_Gem)
        MOORVALE_ADS_NAME(Free_Cash)
        MOORVALE_ADS_NAME(Fill_Req)
        MOORVALE_ADS_NAME(Item_Carry)
        MOORVALE_ADS_NAME(Staff_Movespd)
        MOORVALE_ADS_NAME(Collect_Coin)
        MOORVALE_ADS_NAME(Awake_Client)
        MOORVALE_ADS_NAME(Awake_Staff)
        MOORVALE_ADS_NAME(RefillUI_Toilet)
        MOORVALE_ADS_NAME(RefillUI_Sauna)
        MOORVALE_ADS_NAME(RefillUI_TeaRoom)
        MOORVALE_ADS_NAME(Idle_Cash)
        MOORVALE_ADS_NAME(Break_Time)
        MOORVALE_ADS_NAME(AFK)
        MOORVALE_ADS_NAME(All_Scene)
        MOORVALE_ADS_NAME(Unknown)
#undef MOORVALE_ADS_NAME
    }
    // Reached by values that match no case, such as 26 cast to AdsType.
    return "Unknown";
}

}  // namespace Game::Services
