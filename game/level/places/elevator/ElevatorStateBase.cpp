/*
 * Holds the view changes that the elevator's states share, and the choice between waiting and
 * selling. Each helper does nothing when the view or the part it needs is absent, so states can
 * call them without checks of their own.
 */
#include "game/level/places/elevator/ElevatorStateBase.h"

#include "game/level/places/elevator/ElevatorReadyToPurchaseState.h"
#include "game/level/places/elevator/ElevatorWaitForLevelState.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

namespace {
void SetActive(Platform::Component* c, bool shown) {
    // Compares with the object's own flag first, so repeated calls with the same value do not set
    // it again.
    if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}
}  // namespace

void ElevatorStateBase::ShowHud(bool shown) {
    auto* v = _elevator->View();
    if (!v) return;
    if (auto* hud = v->HudView()) hud->Show(shown);
    // The buy spot's marker goes with the price board.
    SetActive(v->ItemBuyUpdateView(), shown);
}

void ElevatorStateBase::ShowWorldMapSpot(bool shown) {
    if (auto* v = _elevator->View()) SetActive(v->ShowHudItemView(), shown);
}

void ElevatorStateBase::ShowMeshes(bool shown) {
    if (auto* v = _elevator->View())
        if (auto* holder = v->MeshesHolder(); holder && holder->activeSelf() != shown)
            holder->SetActive(shown);
}

void ElevatorStateBase::UpdateOutsideWalls(int lvl) {
    if (auto* v = _elevator->View())
        if (auto* walls = v->OutsideWalls()) walls->MeshesVisibilityLvl(lvl);
}

// Tests the raw target against the saved hotel level. ElevatorWaitForLevelState repeats the test
// on later level changes, so both must use the same rule.
void ElevatorStateBase::CheckIsPurchasable() {
    if (ElevatorController::IsPurchasable(WorldLvl(), _elevator->Model.TargetPurchaseValue))
        _elevator->SwitchToState(std::make_unique<ElevatorReadyToPurchaseState>());
    else
        _elevator->SwitchToState(std::make_unique<ElevatorWaitForLevelState>());
}

}  // namespace Game::Level
