#pragma once
// A restaurant table in the world: the seat of a cabin spot plus the order bubble (dishes still
// wanted, "x" + count per kind), the dish left on the table once everything is served, and the
// messy pile of plates that shows while a guest eats there.
#include <string>

#include "game/level/places/entities/ItemType.h"
#include "game/level/places/stations/ItemToiletCabineView.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class ItemRestaurantTableView : public ItemToiletCabineView {
public:
    int defaultDish = 0;

    void SetDishOnTable(ItemType dish);
    void HideAllDishOnTable();
    // The order bubble shows while either count is above 0.
    void SetText(int ramenCount, int sushiCount);
    bool OrderShown() const { return _orderShown; }
    const std::string& RamenText() const { return _ramen; }
    const std::string& SushiText() const { return _sushi; }
    bool DishShown() const { return _dishShown; }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::GameObject> _sushiDish, _ramenDish, _orderBubble, _messyPile;
    Platform::Handle<Platform::UI::Text> _ramenText, _sushiText;
    std::string _ramen, _sushi;
    bool _orderShown = false, _dishShown = false;
};

}  // namespace Game::Level
