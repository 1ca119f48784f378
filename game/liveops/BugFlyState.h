#pragma once
// A bug wandering over its patch, catchable: it walks from grid point to grid point, at most four
// cells along each axis per step; a second without a spray gives it its full catching time back.
#include <utility>

#include "game/liveops/BugController.h"

namespace Game::LiveOps {

class BugFlyState : public BugState {
public:
    void Initialize() override;
    void Dispose() override;

    // Picks the next grid point from the current one and walks there.
    void ChooseDestination();
    std::pair<int, int> CurrentGridPos() const { return _currentGridPos; }
    Platform::Vector3 EndPosition() const { return _endPosition; }

protected:
    void InjectFields(::Injection::Context& context) override;

private:
    void OnTick();
    void OnSecondTick();

    GameManager* _gameManager = nullptr;
    Platform::Vector3 _endPosition{};
    float _prevModelDuration = 0;
    std::pair<int, int> _currentGridPos{0, 0};
    bool _subscribed = false;
};

}  // namespace Game::LiveOps
