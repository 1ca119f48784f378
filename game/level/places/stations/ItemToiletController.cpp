/*
 * Keeps the visit counter of a station spot in step with the flag that plain ItemController code
 * reads, and takes the spot's positions from its view when there is one. Changes to the count
 * belong in SetVisitsCount, since writing VisitsCount directly leaves the base flag stale. It also
 * turns spot kinds into the text used in ids.
 */
#include "game/level/places/stations/ItemToiletController.h"

namespace Game::Level {

ItemToiletController::ItemToiletController(Platform::Transform* transform, float radius, ItemType type,
                                           ItemToiletCabineView* view, std::string id, int area)
    : ItemController(transform, radius, type), ID(std::move(id)), _view(view) {
    BindView(view);
    Area = area;
    // VisitsCountMax is still 0 here and 0 < 0 is false, so the spot starts unavailable until
    // SetVisitsCount runs again with a maximum above 0.
    SetVisitsCount(0);
}

void ItemToiletController::SetVisitsCount(int count) {
    VisitsCount = count;
    ItemController::IsAvailable = IsAvailable();
}

Platform::Vector3 ItemToiletController::CustomerPosition() const {
    Platform::Vector3 p = _view.Get() ? _view.Get()->CustomerPosition() : GetPosition();
    p.y = 0;
    return p;
}

Platform::Vector3 ItemToiletController::GetPosition() const {
    if (auto* v = _view.Get()) return v->transform()->position();
    return ItemController::GetPosition();
}

std::string ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Sauna:
            return "Sauna";
        case ItemType::DropInventorySauna:
            return "DropInventorySauna";
        case ItemType::DropInventoryToilet:
            return "DropInventoryToilet";
        case ItemType::DropInventorySaunaAndToilet:
            return "DropInventorySaunaAndToilet";
        case ItemType::DropInventorySushi:
            return "DropInventorySushi";
        case ItemType::DropInventoryRamen:
            return "DropInventoryRamen";
        case ItemType::FishFootMassageClean:
            return "FishFootMassageClean";
        case ItemType::DropInventoryTea:
            return "DropInventoryTea";
        case ItemType::DropInventoryTowel:
            return "DropInventoryTowel";
        case ItemType::DropInventory:
            return "DropInventory";
        case ItemType::Clean:
            return "Clean";
        // Kinds without a case share this text, so ids built from them must differ in their other
        // parts.
        default:
            return "None";
    }
}

}  // namespace Game::Level
