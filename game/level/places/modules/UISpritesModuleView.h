#pragma once
// The game screen's flight of progress icons: one icon per progress point hops out of the bought
// place and glides to the HUD's progress icon, one every 0.1 s. While icons fly in, input is
// blocked and the camera holds its pan and zoom; both are given back 0.1 s after an icon lands.
// Without a pool in the scene the icons land at once, unseen, so the count still comes out right.
#include <vector>

#include "game/core/ui/pool/ComponentPoolFactory.h"
#include "game/level/places/entities/SpriteView.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class CameraController;

class UISpritesModuleView : public Platform::MonoBehaviour {
public:
    // Raised once every icon of the current flight has landed, with their number.
    Game::Core::Event<int> ON_ALL_FINISHED() { return Game::Core::Event<int>(_onAllFinished); }

    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }
    CameraController* Camera() const { return _cameraController.Get(); }
    void SetCamera(CameraController* camera) {
        _cameraController = Platform::Handle<CameraController>(camera);
    }

    // Set-up from code: where the icons fly to and the pool they come from.
    void SetTargets(Platform::Transform* progressSprite, Game::UI::Pool::ComponentPoolFactory* pool) {
        _progressSprite = Platform::Handle<Platform::Transform>(progressSprite);
        _progressSpritePool = Platform::Handle<Game::UI::Pool::ComponentPoolFactory>(pool);
    }
    // Starts a flight of count icons from a screen point.
    void FlyProgress(int count, Platform::Vector3 screenStart);
    int Displayed() const { return _displayed; }
    int Count() const { return _count; }
    // Icons still to leave or in the air.
    int Pending() const {
        return _toLaunch + static_cast<int>(_flying.size()) + static_cast<int>(_landing.size());
    }

    void Update() override;
    void OnDisable() override;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    void Launch();
    void OnMoveComplete(SpriteView* icon);
    void Landed();

    Game::Core::OneListener<int> _onAllFinished;
    Platform::Handle<Platform::Transform> _progressSprite;
    Platform::Handle<Game::UI::Pool::ComponentPoolFactory> _progressSpritePool;
    Platform::Handle<CameraController> _cameraController;
    int _displayed = 0;
    int _count = 0;

    bool _initialized = false;
    int _toLaunch = 0;
    float _launchIn = 0;
    Platform::Vector3 _start{};
    std::vector<Platform::Handle<SpriteView>> _flying;
    // Seconds left before each landed icon gives input and the camera back.
    std::vector<float> _landing;
};

}  // namespace Game::Level
