#include "game/level/places/stations/ItemRestaurantTableView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemRestaurantTableView);

namespace {
void Show(Platform::Handle<Platform::GameObject>& h, bool on) {
    if (auto* o = h.Get()) o->SetActive(on);
}
}  // namespace

void ItemRestaurantTableView::SetDishOnTable(ItemType dish) {
    const bool ramen = dish == ItemType::DropInventoryRamen;
    Show(_ramenDish, ramen);
    Show(_sushiDish, !ramen);
    Show(_messyPile, true);
    _dishShown = true;
}

void ItemRestaurantTableView::HideAllDishOnTable() {
    Show(_ramenDish, false);
    Show(_sushiDish, false);
    Show(_messyPile, false);
    _dishShown = false;
}

void ItemRestaurantTableView::SetText(int ramenCount, int sushiCount) {
    _orderShown = ramenCount != 0 || sushiCount != 0;
    Show(_orderBubble, _orderShown);
    _ramen = "x" + std::to_string(ramenCount);
    _sushi = "x" + std::to_string(sushiCount);
    if (auto* t = _ramenText.Get()) t->SetText(_ramen);
    if (auto* t = _sushiText.Get()) t->SetText(_sushi);
}

void ItemRestaurantTableView::VisitFields(Platform::FieldVisitor& v) {
    ItemToiletCabineView::VisitFields(v);
    v.Field("defaultDish", defaultDish)
        .Field("_sushiDish", _sushiDish)
        .Field("_ramenDish", _ramenDish)
        .Field("_orderBubble", _orderBubble)
        .Field("_messyPile", _messyPile)
        .Field("_ramenText", _ramenText)
        .Field("_sushiText", _sushiText);
}

}  // namespace Game::Level
