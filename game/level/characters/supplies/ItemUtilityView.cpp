#include "game/level/characters/supplies/ItemUtilityView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemUtilityView);

void ItemUtilityView::VisitFields(Platform::FieldVisitor& v) {
    using K = Game::Config::InventoryType;
    v.Enum("_type", _type,
           {{"GetInventory", ItemType::GetInventory}, {"DropInventory", ItemType::DropInventory}});
    v.Enum("_inventoryType", _inventoryType,
           {{"None", K::None},
            {"ToiletPaper", K::ToiletPaper},
            {"SodaCan", K::SodaCan},
            {"SaunaCoal", K::SaunaCoal},
            {"Sushi", K::Sushi},
            {"Ramen", K::Ramen},
            {"Towel", K::Towel},
            {"Tea", K::Tea},
            {"Sake", K::Sake},
            {"Onigiri", K::Onigiri}});
    v.Field("_aim", _aim).Field("_marker", _marker);
}

}  // namespace Game::Level
