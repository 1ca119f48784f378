/*
 * Passes a supply spot's settings through one visitor, which serves both reading and writing, and
 * registers the spot as a component.
 */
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
    // Spots laid out under the fields' earlier names still read.
    if (v.IsReading()) {
        // These land in the same members as above; writing skips them, so output carries the
        // current names alone.
        VisitInventoryType(v, "_inventoryType", _inventory);
        v.Field("_aim", _aimTransform).Field("_marker", _itemMarker);
    }
}

}  // namespace Game::Level
