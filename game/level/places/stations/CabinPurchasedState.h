#pragma once
// The bought state of a cabin station, the visit and refill cycle: a guest leaving a cabin pays the
// station's fee and counts one visit; after VisitsCountMax visits the cabin shows its used look and
// waits, registered as a job, for one supply item; the item resets its count.
#include "game/level/places/stations/CabinStationController.h"
#include "game/level/places/stations/StationStates.h"

namespace Game::Level {

class CabinPurchasedState : public StationState {
public:
    void Initialize() override;
    void Dispose() override;

    void SetCabineAvailable(ItemToiletController* cabin);
    void SetCabineUsed(ItemToiletController* cabin);
    void OnUnitLeftToiletCabine(ItemController* spot);
    void OnToiletPaperDelivered(ItemController* spot);
    void OnPlayerDoQuest(ItemController* spot);
    // Queued guests are called in as cabins free up; without a queue there is no one to call.
    virtual void CheckIfCustomerCanProceedToilet() {}

protected:
    CabinStationController& Cabins() const { return static_cast<CabinStationController&>(*_station); }
    // A player's refill, for the station's daily quest.
    virtual void ReportPlayerRefill() = 0;
    // Every change of a cabin's look (the sauna redraws its gauge).
    virtual void OnCabineChanged() {}
    // The supply the cabins burn, whose supply-room pick-up shows once the place is bought.
    virtual Game::Config::InventoryType SupplyKind() const = 0;

private:
    void OnLvlChanged(int level);
    Game::Config::GameConfig* _config = nullptr;
    INJECT_FIELDS_BASE(StationState, _config)
};

}  // namespace Game::Level
