/*
 * Collects the foot massage views among this object's active children, replacing the earlier list
 * on each Init.
 */
#include "game/level/places/modules/FishFootMassageModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(FishFootMassageModuleView);

void FishFootMassageModuleView::Init() {
    _views.clear();
    for (auto* v : GetComponentsInChildren<FishFootMassageView>(false)) _views.emplace_back(v);
    _initialized = true;
}

}  // namespace Game::Level
