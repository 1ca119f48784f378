#include "game/level/places/entities/ItemView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemView);

void ItemView::VisitFields(Platform::FieldVisitor& v) {
    v.Enum("_type", _type,
           {{"None", ItemType::None},
            {"Clean", ItemType::Clean},
            {"CashPile", ItemType::CashPile},
            {"BuyUpdate", ItemType::BuyUpdate},
            {"ReceptionDesk", ItemType::ReceptionDesk},
            {"ShowHud", ItemType::ShowHud},
            {"ReceptionCar", ItemType::ReceptionCar},
            {"Bonus", ItemType::Bonus}});
}

}  // namespace Game::Level
