/*
 * Adapts the shared cabin station to saunas and tea rooms. The model's type selects the tutorial
 * step, the supply kind and the event raised when the player refills, while the cabin list and
 * most of the purchased state come from the base classes. Once bought, the state sends queued
 * guests to available cabins and passes cabin changes on to the view as a count of usable cabins
 * out of the total.
 */
#include "game/level/places/stations/SaunaController.h"

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/TutorialSteps.h"
#include "game/level/characters/guests/UnitWalkToSaunaState.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "kit/core/Log.h"

namespace Game::Level {

SaunaController::SaunaController(SaunaView* view, Orl::EntityType type,
                                 const Game::Config::ToiletConfig& config, Injection::Context& parent,
                                 int cabinsWithoutView)
    : CabinStationController(view, view ? &view->Items() : nullptr, view ? view->Line() : nullptr, type,
                             config, parent, cabinsWithoutView) {
    // A purchase saved under the WC id with the same number also counts for this place. It is then
    // saved under the place's own id, so the next load finds it there directly.
    if (!Model.IsPurchased) {
        auto& saved = *_gameManager->Model;
        if (saved.LoadPlaceIsPurchased(StationId(saved.Hotel, Orl::EntityType::WC, config.Number))) {
            Model.IsPurchased = true;
            saved.SavePlaceIsPurchased(Model.ID);
        }
    }
    InstallSelf(this);
}

std::vector<ItemToiletController*> SaunaController::GetUsedCabine() const {
    std::vector<ItemToiletController*> used;
    // Tests the visit counts, not the map flag. A cabin with 3 of 3 visits used is listed and one
    // with 2 of 3 is not, the exact opposite of the test in GetCountAvailableCabine.
    for (auto& [cabin, flag] : _cabinesMap)
        if (cabin->VisitsCount >= cabin->VisitsCountMax) used.push_back(cabin);
    return used;
}

int SaunaController::GetCountAvailableCabine() const {
    int n = 0;
    for (auto& [cabin, flag] : _cabinesMap) n += cabin->VisitsCount < cabin->VisitsCountMax ? 1 : 0;
    return n;
}

void SaunaController::ChangeModel() {
    if (auto* v = View()) v->OnModelChanged(GetCountAvailableCabine(), static_cast<int>(_cabinesMap.size()));
}

void SaunaController::Initialize() {
    SwitchToState(std::make_unique<SaunaInitializeState>());
}

std::string SaunaController::UnlockEntityText() const {
    return "sauna_" + std::to_string(Number) + "_area_" + std::to_string(Model.Area);
}

void SaunaController::SwitchToPurchasedState() {
    SwitchToState(std::make_unique<SaunaPurchasedState>());
}

int SaunaController::UnlockTutorialStep() const {
    using Game::UI::TutorialSteps;
    // Every type other than Sauna gets the tea-room step.
    return static_cast<int>(Model.Type == Orl::EntityType::Sauna ? TutorialSteps::TutSaunaCoal
                                                                 : TutorialSteps::TutTeaRoom);
}

void SaunaController::ShowOnUnlock(bool stepComplete, Platform::Transform* stepObject,
                                   const Game::UI::GameView* from) {
    // With the step done, the base camera move is enough. Otherwise the camera shows the step's
    // object first and is then brought to the place itself.
    if (stepComplete) return StationController::ShowOnUnlock(true, stepObject, from);
    PlaceCamera::Show(stepObject, 0, false, from);
    PlaceCamera::ZoomIn(true, -2.0f, from);
    PlaceCamera::ForceTo(Transform(), true, from);
    PlaceCamera::Leave(PlaceView(), from);
}

void SaunaController::OnUnlocked() {
    _gameManager->InvalidateCaches();
    if (auto* v = View()) v->PlayToiletSparkle();
    if (auto* fx = View() ? View()->SaunaFeedback() : nullptr) fx->Play();
}

void SaunaPurchasedState::Initialize() {
    // Cleared before the base state starts, so whatever that sets up already finds the place
    // unlocked.
    _station->Model.IsLocked = false;
    CabinPurchasedState::Initialize();
}

void SaunaPurchasedState::Dispose() {
    CabinPurchasedState::Dispose();
}

void SaunaPurchasedState::CheckIfCustomerCanProceedToilet() {
    auto& sauna = static_cast<SaunaController&>(*_station);
    Unit::UnitController* guest = sauna.Line().GetFirstCustomer();
    ItemToiletController* cabin = sauna.GetAvailableCabine();
    // Nothing changes unless there is both a guest waiting and a cabin to take. The line is
    // rearranged last, once the first guest has switched to walking.
    if (!guest || !cabin) return;
    guest->SwitchToState(std::make_unique<Unit::UnitWalkToSaunaState>(&sauna, cabin));
    sauna.Line().RearrangeCustomersLine();
}

// Sauna and tea room refills raise separate events; for any other type no event is raised and an
// error is logged.
void SaunaPurchasedState::ReportPlayerRefill() {
    auto* sauna = static_cast<SaunaController*>(_station);
    if (sauna->Model.Type == Orl::EntityType::Sauna)
        _gameManager->FirePlayerRefillSauna(sauna);
    else if (sauna->Model.Type == Orl::EntityType::TeaRoom)
        _gameManager->FirePlayerRefillTea(sauna);
    else
        Game::Log::Error("Cannot trigger player do daily quest event");
}

Game::Config::InventoryType SaunaPurchasedState::SupplyKind() const {
    switch (_station->Model.Type) {
        case Orl::EntityType::Sauna:
            return Game::Config::InventoryType::SaunaCoal;
        case Orl::EntityType::TeaRoom:
            return Game::Config::InventoryType::Tea;
        // A station that is neither sauna nor tea room has no supply of its own here.
        default:
            return Game::Config::InventoryType::None;
    }
}

void SaunaPurchasedState::OnCabineChanged() {
    // Refreshes the view from a new count over all cabins, so it does not matter which cabin
    // changed.
    static_cast<SaunaController*>(_station)->ChangeModel();
}

}  // namespace Game::Level
