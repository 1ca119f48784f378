#pragma once
// Guest states at a sauna or tea room: the walk to a seat (taken from the start, door opened when
// near), then the stay on it: the guest hops onto the seat, hops down 0.6 s before the end, pays,
// and may still go on to the foot massage or the restaurant.
#include "game/level/characters/guests/UnitWalkToCabineState.h"
#include "game/level/places/stations/SaunaController.h"

namespace Game::Level::Unit {

class UnitWalkToSaunaState : public UnitStationWalkState {
public:
    UnitWalkToSaunaState(SaunaController* sauna, ItemToiletController* cabine);
    void Initialize() override;

protected:
    void OnWalkTick() override;
    void OnArrived() override;

private:
    SaunaController* _sauna;
    ItemToiletController* _cabine;
    std::weak_ptr<void> _alive;
    bool _doorOpened = false;
    static constexpr float _openDoorDistance = 2.0f;
};

class UnitInSaunaCabineState : public UnitInToiletCabineState {
public:
    using UnitInToiletCabineState::UnitInToiletCabineState;

protected:
    Platform::Vector3 StayPosition() const override {
        return _cabine->View() ? _cabine->View()->ActionPosition() : _cabine->CustomerPosition();
    }
    void OnStayTick() override;
    void AfterStay() override;

private:
    bool _jumpedBack = false;
};

}  // namespace Game::Level::Unit
