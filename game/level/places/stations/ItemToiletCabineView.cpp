#include "game/level/places/stations/ItemToiletCabineView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemToiletCabineView);

Platform::Vector3 ItemToiletCabineView::CustomerPosition() const {
    Platform::Vector3 p =
        _customerPosition.Get() ? _customerPosition.Get()->position() : transform()->position();
    p.y = 0;
    return p;
}

Platform::Vector3 ItemToiletCabineView::PosTransAction() const {
    return _posTransAction.Get() ? _posTransAction.Get()->position() : transform()->position();
}

void ItemToiletCabineView::SetVisual(bool available, int visualIndex) {
    _showsAvailable = available;
    for (std::size_t i = 0; i < _availableLooks.size(); ++i)
        if (auto* look = _availableLooks[i].Get())
            look->SetActive(available &&
                            static_cast<int>(i) ==
                                (visualIndex < static_cast<int>(_availableLooks.size()) ? visualIndex : 0));
    if (auto* used = _usedLook.Get()) used->SetActive(!available);
}

void ItemToiletCabineView::OpenDoor() {
    _doorOpen = true;
    _doorCloseIn = -1;
    if (auto* door = _door.Get()) door->SetActive(false);
}

void ItemToiletCabineView::CloseDoor() {
    _doorOpen = false;
    _doorCloseIn = -1;
    if (auto* door = _door.Get()) door->SetActive(true);
}

void ItemToiletCabineView::CloseDoorWithDelay() {
    _doorCloseIn = _doorDelay;
}

void ItemToiletCabineView::Update() {
    if (_doorCloseIn < 0) return;
    _doorCloseIn -= Platform::Time::deltaTime();
    if (_doorCloseIn <= 0) CloseDoor();
}

void ItemToiletCabineView::VisitFields(Platform::FieldVisitor& v) {
    v.Enum("_type", _type,
           {{"None", ItemType::None},
            {"Sauna", ItemType::Sauna},
            {"DropInventorySauna", ItemType::DropInventorySauna},
            {"DropInventoryToilet", ItemType::DropInventoryToilet},
            {"DropInventorySushi", ItemType::DropInventorySushi},
            {"DropInventoryRamen", ItemType::DropInventoryRamen},
            {"FishFootMassageClean", ItemType::FishFootMassageClean},
            {"DropInventoryTea", ItemType::DropInventoryTea},
            {"DropInventoryTowel", ItemType::DropInventoryTowel}})
        .Enum("_targetInventory", _targetInventory,
              {{"None", Game::Config::InventoryType::None},
               {"ToiletPaper", Game::Config::InventoryType::ToiletPaper},
               {"SaunaCoal", Game::Config::InventoryType::SaunaCoal},
               {"Sushi", Game::Config::InventoryType::Sushi},
               {"Ramen", Game::Config::InventoryType::Ramen},
               {"Towel", Game::Config::InventoryType::Towel},
               {"Tea", Game::Config::InventoryType::Tea}})
        .Field("_customerPosition", _customerPosition)
        .Field("_posTransAction", _posTransAction)
        .Field("_unitAngle", _unitAngle)
        .Enum("_unitAnimationType", _unitAnimationType,
              {{"Idle", AnimationType::Idle},
               {"Sit", AnimationType::Sit},
               {"Sleep", AnimationType::Sleep},
               {"Toilet", AnimationType::Toilet},
               {"SitSauna", AnimationType::SitSauna},
               {"Eat", AnimationType::Eat},
               {"Swim", AnimationType::Swim},
               // Names of older content.
               {"Bath", AnimationType::Swim},
               {"IdleToilet", AnimationType::Toilet}})
        .Field("_availableLooks", _availableLooks)
        .Field("_usedLook", _usedLook)
        .Field("_door", _door)
        .Field("_doorDelay", _doorDelay);
}

}  // namespace Game::Level
