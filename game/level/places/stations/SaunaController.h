#pragma once
// A sauna or a tea room (the entity type tells which): a cabin station like the toilet block that
// burns sauna coal or serves tea, with a supply gauge over it. A place whose toilet namesake (same
// world and number) is bought starts bought.
#include "game/level/places/stations/CabinPurchasedState.h"
#include "game/level/places/stations/CabinStationController.h"
#include "game/level/places/stations/SaunaView.h"

namespace Game::Level {

class SaunaController : public CabinStationController {
public:
    SaunaController(SaunaView* view, Orl::EntityType type, const Game::Config::ToiletConfig& config,
                    Injection::Context& parent, int cabinsWithoutView = 0);

    SaunaView* View() const { return static_cast<SaunaView*>(CabinStationController::View()); }
    bool IsTeaRoom() const { return Model.Type == Orl::EntityType::TeaRoom; }

    // Decided from the counters, not the flags: a cabin that only has a guest inside is not used.
    std::vector<ItemToiletController*> GetUsedCabine() const;
    int GetCountAvailableCabine() const;
    void ChangeModel();

    void Initialize() override;
    std::string BreakText() const override { return "Mua Sauna"; }
    ProgressActionType UnlockAction() const override { return ProgressActionType::SaunaUnlock; }
    std::string UnlockEntityText() const override;
    void SwitchToPurchasedState() override;
    void OnUnlocked() override;
    int UnlockTutorialStep() const override;
    // The tutorial's pointer first, then the place.
    void ShowOnUnlock(bool stepComplete, Platform::Transform* stepObject,
                      const Game::UI::GameView* from) override;
};

class SaunaPurchasedState : public CabinPurchasedState {
public:
    void Initialize() override;
    void Dispose() override;
    void CheckIfCustomerCanProceedToilet() override;

protected:
    void ReportPlayerRefill() override;
    void OnCabineChanged() override;
    Game::Config::InventoryType SupplyKind() const override;
};

}  // namespace Game::Level
