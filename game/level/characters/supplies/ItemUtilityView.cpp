#include "game/level/characters/supplies/ItemUtilityView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemUtilityView);

void ItemUtilityView::VisitFields(Platform::FieldVisitor& v) {
    v.Enum("_type", _type,
           {{"GetInventory", ItemType::GetInventory}, {"DropInventory", ItemType::DropInventory}});
    VisitInventoryType(v, "_inventory", _inventory);
    v.Field("_aimTransform", _aimTransform).Field("_itemMarker", _itemMarker);
}

}  // namespace Game::Level
