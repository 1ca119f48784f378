/*
 * Keeps a bought area's scenery in step with two events, the hotel level changing and another area
 * being bought. Entry pairs each partition with the area beyond it, applies the current situation
 * by hand, and then subscribes for later changes; Dispose removes both subscriptions.
 */
#include "game/level/places/areas/AreaPurchasedState.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

void AreaPurchasedState::Initialize() {
    _wallAreaMap.clear();
    if (auto* v = _area->View()) {
        for (auto& wall : v->HidingWallsViews()) {
            auto* w = wall.Get();
            if (!w) continue;
            if (AreaController* other = _gameManager->FindArea(w->HideOnArea())) {
                _wallAreaMap.emplace_back(other, wall);
                // A neighbour bought earlier will not announce itself again, so its partition is
                // hidden now. The pair must already be in the list, because the handler searches
                // it.
                if (other->Model.IsPurchased) OnAreaPurchased(other);
            }
        }
    }
    _area->ShowHud(false);
    OnLvlChanged(WorldLvl());
    _gameManager->LEVEL_CHANGED() += {this, &AreaPurchasedState::OnLvlChanged};
    _gameManager->AREA_PURCHASED() += {this, &AreaPurchasedState::OnAreaPurchased};
}

void AreaPurchasedState::OnLvlChanged(int lvl) {
    auto* v = _area->View();
    if (!v) return;
    v->ShowUtil();
    v->UpdateFloors(lvl);
    v->UpdateHidingWalls(lvl);
    v->UpdatePermanentWalls(lvl);
}

void AreaPurchasedState::OnAreaPurchased(AreaController* area) {
    for (auto& [other, wall] : _wallAreaMap)
        if (other == area)
            if (auto* w = wall.Get()) w->gameObject()->SetActive(false);
}

void AreaPurchasedState::Dispose() {
    _gameManager->LEVEL_CHANGED() -= {this, &AreaPurchasedState::OnLvlChanged};
    _gameManager->AREA_PURCHASED() -= {this, &AreaPurchasedState::OnAreaPurchased};
}

}  // namespace Game::Level
