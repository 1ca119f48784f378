#pragma once
// Stand-in for the guide arrow: keeps what it is given, shows no arrow yet.
#include "game/core/level/GameManager.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/ResourceRef.h"

namespace Game::UI {

class PlayerGuideArrowManager {
public:
    Game::GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Platform::TemplateRef _guideArrowPrefab;
    void Initialize() { _initialized = true; }
    void Dispose() { _initialized = false; }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace Game::UI
