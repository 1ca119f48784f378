#pragma once
// The stay in the room: the guest jumps into the bath, soaks, perhaps falls asleep until the room
// wakes it, showers (in world 2 it lies on the bed), pays its stay and goes on to its next place.
// The sequence runs on tweens and real-time delays; every step checks that this state is still the
// guest's and the guest still has its body, and leaving the state kills what is still pending, so
// a step never moves a figure that has gone back to its pool and out to another guest.
#include <memory>
#include <vector>

#include "game/level/characters/guests/UnitState.h"
#include "game/level/places/LevelView.h"
#include "platform/tween/Tween.h"

namespace Game::Level::Unit {

class UnitInRoomState : public UnitState {
public:
    void Initialize() override;
    void Dispose() override;

    // The choice of the guest's next place after its room (and after a sauna or tea room, from the
    // second roll): a toilet, sauna or tea room of its area, else the foot massage or the restaurant,
    // else out.
    static void GoToNextPlace(UnitController& unit, GameManager& gameManager, const LevelView* levelView,
                              bool firstRoll = true);
    // Seconds the guest soaks before the sleep check.
    static constexpr float kBathSeconds = 5.0f;

private:
    void OnInBath();
    void OnInBath2();
    void AfterSoak();
    void LeaveBath();
    void LeaveBathJump();
    void Shower();
    void Bed();
    void OnBed();
    void GoToDoor();
    void WaitToLeaveRoom();
    bool CheckRandomGoToSleep();
    // Wraps a step so that it runs only while this state lives and the guest has its body.
    Platform::Tweening::TweenCallback Step(void (UnitInRoomState::*step)());
    void After(float seconds, void (UnitInRoomState::*step)());
    void Jump(Platform::Vector3 to, float power, void (UnitInRoomState::*then)());
    void Move(Platform::Vector3 to, float seconds, void (UnitInRoomState::*then)());

    LevelView* _levelView = nullptr;
    RoomController* _room = nullptr;
    Platform::Vector3 _initPosition{};
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    std::vector<Platform::Tweening::TweenPtr> _pending;

    INJECT_FIELDS_BASE(UnitState, _levelView)
};

}  // namespace Game::Level::Unit
