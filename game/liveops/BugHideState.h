#pragma once
// A hidden bug: it comes back eleven seconds after a catch, at once when its area is bought, or,
// while no event runs, when a later check finds one.
#include "game/liveops/BugController.h"

namespace Game::Level {
class AreaController;
}

namespace Game::LiveOps {

class BugHideState : public BugState {
public:
    void Initialize() override;
    void Dispose() override;
    virtual void ShowAfterSeconds();

protected:
    void InjectFields(::Injection::Context& context) override;

private:
    void OnAreaPurchased(Game::Level::AreaController* area);
    void CheckForLiveOpsAvailable();
    void Unsubscribe();

    GameManager* _gameManager = nullptr;
    float _interval = 0;
    bool _onSecond = false;
    bool _onArea = false;
    bool _onCheck = false;
};

}  // namespace Game::LiveOps
