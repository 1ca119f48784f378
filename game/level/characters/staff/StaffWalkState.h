#pragma once
// The walk of a staff member (the cleaner, the loader) to where he was sent: on the level's grid
// when the grid reaches the goal, else in a straight line; arrived when he is within reach or the
// grid's path has run out just short of a goal off the grid. He may turn towards his sleep position
// on the way, and then arrives there instead. Base is the staff member's working state, which
// holds the level's timer as _timer.
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Game::Level {

template <class Base>
class StaffWalkState : public Base {
public:
    explicit StaffWalkState(Platform::Vector3 endPosition) : _endPosition(endPosition) {}

    void Initialize() override {
        Base::Initialize();
        BeginWalk();
        StartAgent();
        this->_timer->TICK() += {this, &StaffWalkState::OnTick};
        _subscribed = true;
    }
    void Dispose() override {
        if (_subscribed) this->_timer->TICK() -= {this, &StaffWalkState::OnTick};
        _subscribed = false;
        Base::Dispose();
    }

    Platform::Vector3 EndPosition() const { return _endPosition; }
    bool IsWalkingToSleep() const { return _toSleep; }

protected:
    // What the walker is and does: his grid agent (none without a figure), speed and position, his
    // sleep position (none when the scene has none), the figure's walk, one straight step towards
    // _endPosition, and whether he is within reach of it.
    virtual Platform::NavMeshAgent* WalkAgent() const = 0;
    virtual float WalkSpeed() const = 0;
    virtual Platform::Vector3 WalkerPosition() const = 0;
    virtual Platform::Transform* SleepPosition() const = 0;
    virtual void BeginWalk() = 0;
    virtual void StepStraight(float deltaTime) = 0;
    virtual bool WithinReach() const = 0;
    // The arrival where he was sent, and at the sleep position.
    virtual void OnReachDistance() = 0;
    virtual void OnWalkToSleepTick() = 0;

    void StartAgent() {
        _straight = true;
        auto* agent = WalkAgent();
        if (!agent) return;
        agent->SetEnabled(true);
        agent->SetIsStopped(false);
        agent->speed = WalkSpeed();
        // A goal the grid cannot reach (or no grid in the scene) is walked to in a line.
        _straight = !agent->SetDestination(_endPosition);
        if (_straight) agent->SetEnabled(false);
    }
    bool Reached() const {
        if (WithinReach()) return true;
        // A goal just off the grid is moved to its nearest walkable cell: the end of the path counts too.
        auto* agent = WalkAgent();
        return !_straight && agent && !agent->hasPath();
    }
    // Turns towards the sleep position instead (without one he lies down where he stands).
    void StartWalkToSleepPos() {
        auto* sleep = SleepPosition();
        _endPosition = sleep ? sleep->position() : WalkerPosition();
        _toSleep = true;
        StartAgent();
    }

    Platform::Vector3 _endPosition{};
    bool _toSleep = false;
    bool _straight = true;

private:
    void OnTick() {
        if (_straight) StepStraight(static_cast<float>(this->_timer->DeltaTime()));
        if (!Reached()) return;
        // Repeats every frame while within reach, until the next state replaces this walk.
        if (_toSleep)
            OnWalkToSleepTick();
        else
            OnReachDistance();
    }

    bool _subscribed = false;
};

}  // namespace Game::Level
