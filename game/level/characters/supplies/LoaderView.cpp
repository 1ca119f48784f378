#include "game/level/characters/supplies/LoaderView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(LoaderView);
REGISTER_COMPONENT(WaiterView);

void LoaderView::VisitFields(Platform::FieldVisitor& v) {
    using K = Game::Config::InventoryType;
    v.Field("_number", _number)
        .Enum("_targetInventory", _targetInventory,
              {{"ToiletPaper", K::ToiletPaper},
               {"SaunaCoal", K::SaunaCoal},
               {"Sushi", K::Sushi},
               {"Ramen", K::Ramen},
               {"Towel", K::Towel},
               {"Tea", K::Tea}});
    v.Field("_inventoryHolder", _inventoryHolder)
        .Field("_body", _body)
        .Field("_itemBuyUpdateView", _itemBuyUpdateView)
        .Field("_buffSpeedParticles", _buffSpeedParticles);
}

}  // namespace Game::Level
