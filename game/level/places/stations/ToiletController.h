#pragma once
// A toilet block: guests sent here take a free cabin, stay its time and pay the block's fee; a cabin
// serves a fixed number of visits and then needs one roll of toilet paper.
#include "game/level/places/stations/CabinPurchasedState.h"
#include "game/level/places/stations/CabinStationController.h"
#include "game/level/places/stations/ToiletView.h"

namespace Game::Level {

class ToiletController : public CabinStationController {
public:
    // cabinsWithoutView: the number of cabins made when there is no view (tests, tools).
    ToiletController(ToiletView* view, const Game::Config::ToiletConfig& config, Injection::Context& parent,
                     int cabinsWithoutView = 0);

    ToiletView* View() const { return static_cast<ToiletView*>(CabinStationController::View()); }

    // The cabins that cannot take a guest (taken or waiting for a supply), in map order.
    std::vector<ItemToiletController*> GetUsedCabine() const;

    void Initialize() override;
    std::string BreakText() const override { return "Mua Toilet"; }
    ProgressActionType UnlockAction() const override { return ProgressActionType::ToiletUnlock; }
    std::string UnlockEntityText() const override;
    void SwitchToPurchasedState() override;
    void OnUnlocked() override;
    int UnlockTutorialStep() const override;
};

class ToiletPurchasedState : public CabinPurchasedState {
public:
    void CheckIfCustomerCanProceedToilet() override;

protected:
    void ReportPlayerRefill() override;
    Game::Config::InventoryType SupplyKind() const override {
        return Game::Config::InventoryType::ToiletPaper;
    }
};

}  // namespace Game::Level
