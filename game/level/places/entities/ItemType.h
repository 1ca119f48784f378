/*
 * Kinds are plain numbers here, and content refers to them by name: ItemView::VisitItemType pairs
 * each value with its name, so a kind added here needs a row there too.
 */
#pragma once
// Kind of a trigger spot of the level.
namespace Game::Level {

enum class ItemType : int {
    None = 0,
    Clean = 1,
    CashPile = 2,
    BuyUpdate = 3,
    ReceptionDesk = 4,
    DropInventory = 5,
    ShowHud = 6,
    GetInventory = 7,
    Bonus = 8,
    ReceptionCar = 9,
    Sauna = 10,
    DropInventorySauna = 11,
    DropInventoryToilet = 12,
    DropInventorySaunaAndToilet = 13,
    VIP = 14,
    DropInventorySushi = 15,
    DropInventoryRamen = 16,
    FishFootMassageClean = 17,
    DropInventoryTea = 18,
    UnitSleep = 19,
    DropInventoryTowel = 20,
    Bug = 21
};

}  // namespace Game::Level
