#pragma once
// Stand-in for the tutorial controller: keeps the level it was bound to, runs no tutorial.
#include "game/core/level/GameManager.h"
#include "game/level/characters/CameraController.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::UI {

class TutorialCtl : public Dask::Utils::ManualSingletonMono<TutorialCtl> {
public:
    void Setup(Game::GameManager* gameManager, Game::Level::CameraController* cameraController) {
        _gameManager = gameManager;
        _cameraController = cameraController;
    }
    Game::Level::CameraController* CameraController() const { return _cameraController.Get(); }

private:
    Game::GameManager* _gameManager = nullptr;
    Platform::Handle<Game::Level::CameraController> _cameraController;
};

}  // namespace Game::UI
