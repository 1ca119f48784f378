#include "game/level/characters/supplies/ItemUtilityView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemUtilityView);

void ItemUtilityView::VisitFields(Platform::FieldVisitor& v) {
    v.Enum("_type", _type,
           {{"GetInventory", ItemType::GetInventory}, {"DropInventory", ItemType::DropInventory}});
    VisitInventoryType(v, "_inventoryType", _inventoryType);
    v.Field("_aim", _aim).Field("_marker", _marker);
}

}  // namespace Game::Level
