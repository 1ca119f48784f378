/*
 * Init empties the list before collecting the views, so calling it again does not leave duplicate
 * handles.
 */
#include "game/level/places/modules/SaunaModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(SaunaModuleView);

void SaunaModuleView::Init() {
    _saunaViews.clear();
    for (auto* v : GetComponentsInChildren<SaunaView>(false)) _saunaViews.emplace_back(v);
    _initialized = true;
}

}  // namespace Game::Level
