/*
 * Switches the scene objects of a restaurant table to match each stage of a meal, and keeps the
 * last requested state in plain fields that can be read back without the scene. The order bubble
 * and the dish on the table are set separately, so clearing one leaves the other as it is. A
 * handle with no object behind it is skipped, while the remembered state still changes.
 */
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
    if (dish != ItemType::DropInventoryRamen && dish != ItemType::DropInventorySushi) return;
    const bool ramen = dish == ItemType::DropInventoryRamen;
    // The two dishes exclude each other, so sushi set after ramen needs no HideAllDishOnTable in
    // between.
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
    // With counts 2 and 0 the bubble and the ramen line show "x2"; the sushi text becomes "x0",
    // but its line is hidden.
    _orderShown = ramenCount != 0 || sushiCount != 0;
    Show(_orderUI, _orderShown);
    Show(_uiRamen, ramenCount != 0);
    Show(_uiSushi, sushiCount != 0);
    _ramen = "x" + std::to_string(ramenCount);
    _sushi = "x" + std::to_string(sushiCount);
    if (auto* t = _txtRamen.Get()) t->SetText(_ramen);
    if (auto* t = _txtSushi.Get()) t->SetText(_sushi);
}

void ItemRestaurantTableView::VisitFields(Platform::FieldVisitor& v) {
    ItemAimView::VisitFields(v);
    v.Field("_unitAngle", _unitAngle);
    VisitAnimationType(v, "_unitAnimationType", _unitAnimationType);
    v.Field("defaultDish", defaultDish)
        .Field("_orderUI", _orderUI)
        .Field("_uiRamen", _uiRamen)
        .Field("_txtRamen", _txtRamen)
        .Field("_uiSushi", _uiSushi)
        .Field("_txtSushi", _txtSushi)
        .Field("_sushiDish", _sushiDish)
        .Field("_ramenDish", _ramenDish)
        .Field("_messyPile", _messyPile);
}

}  // namespace Game::Level
