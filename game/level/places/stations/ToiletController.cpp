/*
 * Supplies the toilet's own pieces to the shared cabin station: its states, its unlock text and
 * tutorial step, and the effects played on unlocking. In the purchased state, the first guest in
 * the line is paired with a free cabin and both are handed to the guest's walking state. The view
 * may be null, so the code here that uses it checks first.
 */
#include "game/level/places/stations/ToiletController.h"

#include "game/hud/TutorialSteps.h"
#include "game/level/characters/guests/UnitWalkToCabineState.h"

namespace Game::Level {

ToiletController::ToiletController(ToiletView* view, const Game::Config::ToiletConfig& config,
                                   Injection::Context& parent, int cabinsWithoutView)
    : CabinStationController(view, view ? &view->Items() : nullptr, view ? view->Line() : nullptr,
                             Orl::EntityType::WC, config, parent, cabinsWithoutView) {
    InstallSelf(this);
}

// The map's flag is true while a cabin can take a guest, so the false entries are collected.
std::vector<ItemToiletController*> ToiletController::GetUsedCabine() const {
    std::vector<ItemToiletController*> used;
    for (auto& [cabin, flag] : _cabinesMap)
        if (!flag) used.push_back(cabin);
    return used;
}

void ToiletController::Initialize() {
    SwitchToState(std::make_unique<ToiletInitializeState>());
}

// Number 2 in area 1 gives "toilet_2_area_1".
std::string ToiletController::UnlockEntityText() const {
    return "toilet_" + std::to_string(Number) + "_area_" + std::to_string(Model.Area);
}

void ToiletController::SwitchToPurchasedState() {
    SwitchToState(std::make_unique<ToiletPurchasedState>());
}

int ToiletController::UnlockTutorialStep() const {
    return static_cast<int>(Game::UI::TutorialSteps::TutToiletPaper);
}

void ToiletController::OnUnlocked() {
    _gameManager->InvalidateCaches();
    if (auto* v = View()) v->PlayToiletSparkle();
    if (auto* fx = View() ? View()->ToiletFeedback() : nullptr) fx->Play();
}

// Sends at most one guest per call. Without both a guest and a free cabin the line is left
// untouched. The cast relies on this state running only on a toilet block.
void ToiletPurchasedState::CheckIfCustomerCanProceedToilet() {
    auto& toilet = static_cast<ToiletController&>(*_station);
    Unit::UnitController* guest = toilet.Line().GetFirstCustomer();
    ItemToiletController* cabin = toilet.GetAvailableCabine();
    if (!guest || !cabin) return;
    guest->SwitchToState(std::make_unique<Unit::UnitWalkToCabineState>(&toilet, cabin));
    toilet.Line().RearrangeCustomersLine();
}

void ToiletPurchasedState::ReportPlayerRefill() {
    _gameManager->FirePlayerRefillToilet(static_cast<ToiletController*>(_station));
}

}  // namespace Game::Level
