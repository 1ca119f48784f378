/*
 * Fills one list of handles for each kind of place from the children of this object, emptying the
 * list first so that a second Init does not double it. The module reads these lists to build its
 * controllers.
 */
#include "game/level/places/modules/EntityModuleView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

REGISTER_COMPONENT(EntityModuleView);

void EntityModuleView::Init() {
    _areas.clear();
    _rooms.clear();
    _elevators.clear();
    // Passing true takes in inactive objects as well, so a place that starts out hidden still gets
    // its controller.
    for (auto* a : GetComponentsInChildren<AreaView>(true)) _areas.emplace_back(a);
    for (auto* r : GetComponentsInChildren<RoomView>(true)) _rooms.emplace_back(r);
    for (auto* e : GetComponentsInChildren<ElevatorView>(true)) _elevators.emplace_back(e);
    _cleaners.clear();
    for (auto* c : GetComponentsInChildren<CleanerView>(true)) _cleaners.emplace_back(c);
    _garaViews.clear();
    for (auto* g : GetComponentsInChildren<GaraView>(true)) _garaViews.emplace_back(g);
    _vips.clear();
    for (auto* v : GetComponentsInChildren<Game::Level::VIPView>(true)) _vips.emplace_back(v);
    _pets.clear();
    for (auto* p : GetComponentsInChildren<Game::Level::PetView>(true)) _pets.emplace_back(p);
    _bonuses.clear();
    for (auto* b : GetComponentsInChildren<BonusView>(true)) _bonuses.emplace_back(b);
    _toilets.clear();
    for (auto* t : GetComponentsInChildren<ToiletView>(true)) _toilets.emplace_back(t);
    _utilityView =
        Platform::Handle<Game::Level::UtilityView>(GetComponentInChildren<Game::Level::UtilityView>(true));
    // A world may have no supply room, and then there is nothing to set up.
    if (auto* utility = _utilityView.Get()) utility->SetUp();
    _initialized = true;
}

}  // namespace Game::Level
