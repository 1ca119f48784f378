/*
 * Finds the reception in the scene and hands out the live figure pools, which come from visited
 * fields or from SetPools.
 */
#include "game/level/places/modules/ReceptionModuleView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ReceptionModuleView);

void ReceptionModuleView::Init() {
    _initialized = true;
    _receptionView = Platform::Handle<ReceptionView>(GetComponentInChildren<ReceptionView>(true));
}

// Skips handles whose pool is gone. A guest keeps its position in this list as its look number, so
// the list must stay the same between making a guest and returning its figure.
std::vector<Game::UI::Pool::ComponentPoolFactory*> ReceptionModuleView::Customers() const {
    std::vector<Game::UI::Pool::ComponentPoolFactory*> out;
    for (auto& h : _customers)
        if (auto* pool = h.Get()) out.push_back(pool);
    return out;
}

void ReceptionModuleView::SetPools(std::vector<Game::UI::Pool::ComponentPoolFactory*> customers,
                                   Game::UI::Pool::ComponentPoolFactory* receptionist) {
    _customers.clear();
    for (auto* pool : customers) _customers.emplace_back(pool);
    _receptionist = receptionist;
}

void ReceptionModuleView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Customers", _customers).Field("Receptionist", _receptionist);
}

}  // namespace Game::Level
