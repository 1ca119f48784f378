#pragma once
// A guest walks to a point along the level's grid and idles there. The callback runs once on
// arrival, before the guest turns idle; subclasses choose what follows instead.
#include <functional>

#include "game/level/characters/guests/UnitState.h"
#include "platform/engine/Vector.h"

namespace Game::Level::Unit {

class UnitWalkState : public UnitState {
public:
    explicit UnitWalkState(Platform::Vector3 endPosition, std::function<void()> onReach = nullptr)
        : _endPosition(endPosition), ON_REACH_DISTANCE(std::move(onReach)) {}
    void Initialize() override;
    void Dispose() override;
    Platform::Vector3 EndPosition() const { return _endPosition; }

protected:
    virtual void OnReachDistance();
    // Every frame of the walk, before the arrival check (doors that open as the guest comes near).
    virtual void OnWalkTick() {}
    void OnTick();

    Platform::Vector3 _endPosition;
    std::function<void()> ON_REACH_DISTANCE;

private:
    // No path on the grid (the point is walled in): the guest walks straight instead.
    bool _straight = false;
};

}  // namespace Game::Level::Unit
