#pragma once
// The kind of a bonus pick-up, set on its view; the bonus popup offers the same kinds.
namespace Game::Level {

enum class BonusViewType : int {
    BonusCash = 0,
    BuffSpeed = 1,
    RefillToilet = 2,
    RefillSauna = 3,
    VIPCustomer = 4,
    RefillTea = 5,
    BuffCarry = 6,
    BuffSpeedStaff = 7,
    CollectAllCoins = 8,
    WakeAllClient = 9,
    WakeAllStaff = 10,
    BonusLiveOpsItem1 = 11,
    None = 12
};

}  // namespace Game::Level
