#pragma once
// Guest states at a toilet block: the walk to a cabin (taken for this guest from the start, its door
// opened once the guest is near) and the stay inside, after which the guest pays and walks out.
#include <memory>

#include "game/level/characters/guests/UnitStationState.h"
#include "game/level/places/stations/ToiletController.h"

namespace Game::Level::Unit {

class UnitWalkToCabineState : public UnitStationWalkState {
public:
    UnitWalkToCabineState(ToiletController* toilet, ItemToiletController* cabine);
    void Initialize() override;

protected:
    void OnWalkTick() override;
    void OnArrived() override;

private:
    ToiletController* _toilet;
    ItemToiletController* _cabine;
    std::weak_ptr<void> _alive;
    bool _doorOpened = false;
    static constexpr float _openDoorDistance = 2.0f;
};

// The stay in a cabin: the guest stands still in the cabin's pose for its stay time, then leaves.
class UnitInToiletCabineState : public UnitStationState {
public:
    UnitInToiletCabineState(ItemToiletController* cabine, std::weak_ptr<void> alive)
        : _cabine(cabine), _alive(std::move(alive)) {}
    void Initialize() override;
    void Dispose() override;

protected:
    // What follows the stay: a toilet visit is always the last one.
    virtual void AfterStay() { WalkOut(); }
    // Where the guest stays, and each frame of the stay after the countdown (seats pose on them).
    virtual Platform::Vector3 StayPosition() const { return _cabine->CustomerPosition(); }
    virtual void OnStayTick() {}
    ItemToiletController* _cabine;
    std::weak_ptr<void> _alive;
    float _toiletDuration = 0;

private:
    void OnTick();
};

// A seat taken the toilet's way (door, pose, stay, then out); no road of the guests leads here.
class UnitInSaunaState : public UnitInToiletCabineState {
public:
    using UnitInToiletCabineState::UnitInToiletCabineState;
};

}  // namespace Game::Level::Unit
