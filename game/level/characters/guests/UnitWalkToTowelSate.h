#pragma once
// Guest states at the fish foot massage: the walk to a towel shelf (the towel is counted as the
// walk starts, so a shelf at its last towel is empty at once), then a random free basin seat: the
// guest walks to it, hops on, sits the stay out, hops back, pays and walks out. No free seat on
// arrival: the guest walks out without a massage.
#include <memory>

#include "game/level/characters/guests/UnitStationState.h"
#include "game/level/places/stations/FishFootMassageController.h"

namespace Game::Level::Unit {

class UnitWalkToTowelSate : public UnitStationWalkState {
public:
    UnitWalkToTowelSate(FishFootMassageController* fishFootMassage, ItemToiletController* cabine);
    void Initialize() override;

protected:
    void OnArrived() override;

private:
    FishFootMassageController* _fishFootMassage;
    ItemToiletController* _cabine;
    std::weak_ptr<void> _alive;
};

class UnitInFishFootMassageCabineState : public UnitStationState {
public:
    UnitInFishFootMassageCabineState(ItemToiletController* cabine, FishFootMassageController* massage);
    void Initialize() override;
    void Dispose() override;

private:
    void OnWalkToSeat();
    void OnMassage();
    FishFootMassageController* _fishFootMassageController;
    ItemToiletController* _cabine;
    std::weak_ptr<void> _alive;
    float _toiletDuration = 0;
    Platform::Vector3 _initPosition{};
};

}  // namespace Game::Level::Unit
