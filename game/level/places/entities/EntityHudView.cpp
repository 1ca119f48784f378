#include "game/level/places/entities/EntityHudView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(EntityHudView);

namespace {
std::string KindName(Orl::EntityType type) {
    switch (type) {
        case Orl::EntityType::Room:
            return "Room";
        case Orl::EntityType::Area:
            return "New Area";
        case Orl::EntityType::Reception:
            return "Reception";
        case Orl::EntityType::Elevator:
            return "Elevator";
        default:
            return "";
    }
}
}  // namespace

void EntityHudView::SetActive(Platform::Handle<Platform::GameObject>& h, bool on) {
    if (auto* go = h.Get()) go->SetActive(on);
}

void EntityHudView::Locked() {
    SetActive(_lockedIcon, true);
    SetActive(_updateIcon, false);
    SetActive(_purchaseIcon, false);
}
void EntityHudView::ReadyToPuchase() {
    SetActive(_lockedIcon, false);
    SetActive(_updateIcon, false);
    SetActive(_purchaseIcon, true);
}
void EntityHudView::ReadyToUpdate() {
    SetActive(_lockedIcon, false);
    SetActive(_updateIcon, true);
    SetActive(_purchaseIcon, false);
}

void EntityHudView::Show(bool shown) {
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}
bool EntityHudView::IsShown() const {
    return gameObject()->activeSelf();
}

void EntityHudView::OnModelChanged(const EntityModel& model) {
    _info = KindName(model.Type);
    int amount = model.PricePurchase;
    bool number = true;
    if ((model.Type == Orl::EntityType::Area || model.Type == Orl::EntityType::Elevator) && model.IsLocked) {
        _info = "Level " + std::to_string(_requiredLevel >= 0 ? _requiredLevel : model.TargetPurchaseValue);
        _price.clear();
        number = false;
    }
    if (model.IsPurchased) {
        amount = model.PriceUpdate;
        _info = "Level " + std::to_string(model.LvlNext + 1);
    }
    if (number) _price = std::to_string(amount);
    if (auto* t = _infoText.Get()) t->SetText(_info);
    if (auto* t = _priceText.Get()) t->SetText(_price);
}

void EntityHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lockedIcon", _lockedIcon)
        .Field("_purchaseIcon", _purchaseIcon)
        .Field("_updateIcon", _updateIcon)
        .Field("_infoText", _infoText)
        .Field("_priceText", _priceText);
}

}  // namespace Game::Level
