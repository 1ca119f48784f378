#include "game/level/places/entities/EntityHudView.h"

#include "game/core/util/OrlUtil.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/text/Localization.h"

namespace Game::Level {

REGISTER_COMPONENT(EntityHudView);

namespace {
std::string Text(const std::string& key) {
    return Dask::Localization::TextLocalizer::GetString(key,
                                                        Dask::Localization::LocalizationCategory::Moorvale);
}

std::string LevelText(int level) {
    return Text("txtLevel") + " " + std::to_string(level);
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
    _model = Shown{model.Type,        model.IsLocked, model.IsPurchased,         model.PricePurchase,
                   model.PriceUpdate, model.LvlNext,  model.TargetPurchaseValue, model.Area};
    Redraw();
}

void EntityHudView::Redraw() {
    if (!_model) return;
    const Shown& m = *_model;
    using Orl::EntityType;
    _info = Orl::OrlUtil::GetEntityTypeLocalization(m.Type);
    int amount = m.PricePurchase;
    bool number = true;
    const int required = _requiredLevel >= 0 ? _requiredLevel : m.TargetPurchaseValue;
    if (m.Type == EntityType::Elevator && !m.IsLocked) _info = Text("txtNewMoorvale");
    if (m.Type == EntityType::Area && !m.IsLocked) _info = Text("txtNewArea");
    if ((m.Type == EntityType::Area || m.Type == EntityType::Elevator) && m.IsLocked) {
        _info = LevelText(required);
        _price.clear();
        number = false;
    }
    if ((m.Type == EntityType::Parking || m.Type == EntityType::Bar) && m.IsLocked) {
        _price = LevelText(_requiredLevel >= 0 ? _requiredLevel : m.Area);
        number = false;
    }
    if (m.IsPurchased) {
        amount = m.PriceUpdate;
        _info = LevelText(m.LvlNext + 1);
        switch (m.Type) {
            case EntityType::Reception:
            case EntityType::ReceptionParking:
            case EntityType::Parking:
            case EntityType::Bar:
            case EntityType::Bartender:
                _info = Orl::OrlUtil::GetEntityTypeLocalization(m.Type);
                break;
            case EntityType::Cleaner:
                _info = Text("txtSpeed");
                break;
            default:
                break;
        }
    }
    if (number) _price = std::to_string(amount);
    if (auto* t = _infoText.Get()) t->SetText(_info);
    if (auto* t = _priceText.Get()) t->SetText(_price);
}

void EntityHudView::OnEnable() {
    if (_languageListener == 0) {
        Platform::Handle<EntityHudView> self(this);
        _languageListener = Platform::Localization::AddLanguageChangedListener([self] {
            if (auto* v = self.Get()) v->OnLocalized();
        });
    }
    Redraw();
}

void EntityHudView::OnDisable() {
    if (_languageListener != 0) Platform::Localization::RemoveLanguageChangedListener(_languageListener);
    _languageListener = 0;
}

void EntityHudView::OnDestroy() {
    OnDisable();
}

void EntityHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lockedIcon", _lockedIcon)
        .Field("_purchaseIcon", _purchaseIcon)
        .Field("_updateIcon", _updateIcon)
        .Field("_infoText", _infoText)
        .Field("_priceText", _priceText);
}

}  // namespace Game::Level
