#pragma once
// Every button, badge and timer of the main game screen, by the value the rest of the game passes.
#include <cstdint>

namespace Game::UI {

enum class UIElement : int32_t {
    BuffSpeedTimer = 0,
    RequestBtn = 1,
    CompassBtn = 2,
    DailyQuestBtn = 3,
    SkillTreeBtn = 4,
    NoAdsBtn = 5,
    FundBtn = 6,
    VIPWaitTimer = 7,
    PremiumBtn = 8,
    FreeCurrencies = 9,
    RefillToilet = 10,
    RefillSauna = 11,
    RefillTeaRoom = 12,
    WorldMap = 13,
    BuffCarryTimer = 14,
    BuffGeneral = 15,
    BuffSpeedStaffTimer = 16,
    CollectAllCoins = 17,
    ShopBtn = 18,
    WakeAllStaff = 19,
    WakeAllClient = 20,
    PassBtn = 21,
    LiveOpsOfferBtn = 22,
    EndlessOfferBtn = 23,
    FundSale = 24,
    SEIWallet = 25,
    PetButtons = 26,
    None = 27,
};

}  // namespace Game::UI
