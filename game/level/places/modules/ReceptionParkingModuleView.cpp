/*
 * Finds the car park's desk view below this component and hands out the figure pools. The desk
 * view is empty until Init has run, while the pools do not depend on Init.
 */
#include "game/level/places/modules/ReceptionParkingModuleView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ReceptionParkingModuleView);

void ReceptionParkingModuleView::Init() {
    _initialized = true;
    _receptionParkingView =
        Platform::Handle<ReceptionParkingView>(GetComponentInChildren<ReceptionParkingView>(true));
}

std::vector<Game::UI::Pool::ComponentPoolFactory*> ReceptionParkingModuleView::Cars() const {
    std::vector<Game::UI::Pool::ComponentPoolFactory*> out;
    // Handles whose pool is gone are skipped, so positions can shift: with the second of three
    // pools gone, the third comes back at index 1.
    for (auto& h : _cars)
        if (auto* pool = h.Get()) out.push_back(pool);
    return out;
}

void ReceptionParkingModuleView::SetPools(std::vector<Game::UI::Pool::ComponentPoolFactory*> cars,
                                          Game::UI::Pool::ComponentPoolFactory* receptionist) {
    _cars.clear();
    for (auto* pool : cars) _cars.emplace_back(pool);
    _receptionist = receptionist;
}

void ReceptionParkingModuleView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Cars", _cars).Field("Receptionist", _receptionist);
}

}  // namespace Game::Level
