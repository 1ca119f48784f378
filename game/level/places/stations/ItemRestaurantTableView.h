#pragma once
// A restaurant table in the world: where the guest sits, the order bubble (dishes still wanted,
// "x" + count per kind), the dish left on the table once everything is served, and the messy pile
// of plates that shows while a guest eats there.
#include <string>

#include "game/level/characters/guests/AnimationType.h"
#include "game/level/places/entities/ItemAimView.h"
#include "game/level/places/entities/ItemType.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class ItemRestaurantTableView : public ItemAimView {
public:
    int defaultDish = 0;

    float UnitAngle() const { return _unitAngle; }
    AnimationType UnitAnimationType() const { return _unitAnimationType; }

    // Ramen shows the ramen dish, sushi the sushi dish; any other kind changes nothing.
    void SetDishOnTable(ItemType dish);
    void HideAllDishOnTable();
    // The order bubble shows while either count is above 0, each kind's line while its count is.
    void SetText(int ramenCount, int sushiCount);
    bool OrderShown() const { return _orderShown; }
    const std::string& RamenText() const { return _ramen; }
    const std::string& SushiText() const { return _sushi; }
    bool DishShown() const { return _dishShown; }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    float _unitAngle = 0;
    AnimationType _unitAnimationType = AnimationType::Sit;
    Platform::Handle<Platform::GameObject> _orderUI, _uiRamen, _uiSushi, _sushiDish, _ramenDish, _messyPile;
    Platform::Handle<Platform::UI::Text> _txtRamen, _txtSushi;
    std::string _ramen, _sushi;
    bool _orderShown = false, _dishShown = false;
};

}  // namespace Game::Level
