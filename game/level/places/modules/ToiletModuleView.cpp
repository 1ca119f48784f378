/*
 * Rebuilds the list of toilet views from this object's children on each Init, so calling it again
 * adds no duplicates.
 */
#include "game/level/places/modules/ToiletModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ToiletModuleView);

void ToiletModuleView::Init() {
    _toiletViews.clear();
    for (auto* v : GetComponentsInChildren<ToiletView>(false)) _toiletViews.emplace_back(v);
    _initialized = true;
}

}  // namespace Game::Level
