#pragma once
// The one component of the boot scene that starts the game: the level clock, the loading overlay,
// frame-rate and quality settings, the long-lived managers (asynchronously), the root injection
// context and the application's state machine. It alone receives the engine's per-frame calls and
// forwards them to the clock.
#include <memory>
#include <optional>
#include <string>

#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"
#include "kit/overlay/BriskoOverlayLoading.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/SystemInfo.h"

namespace Game::States {
class GameState;
}

namespace Game {

// The render settings a device tier may change (the render pipeline asset).
struct RenderPipelineSettings {
    float renderScale = 1.0f;
    float shadowDistance = 50.0f;
    int mainLightShadowmapResolution = 2048;
};

struct DeviceReadings {
    int ramMb = 0;
    int vramMb = 0;
    int cpuCount = 0;
    int shaderLevel = 0;
};

class GameStartBehaviour : public Platform::MonoBehaviour {
public:
    ~GameStartBehaviour() override;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    // Takes the game down with the object (the current state disposes its level).
    void OnDestroy() override;

    // Takes the state machine and the root context down and starts again with a new clock.
    void Reload();

    Injection::Context* Context() const { return _publishedContext; }
    Game::Core::Timer* Timer() const { return _timer.get(); }
    Brisko::Utils::BriskoOverlayLoading* OverlayLoading() const { return _overlayLoading.Get(); }
    // The name of the current game state ("" before the first).
    const std::string& CurrentStateName() const { return _stateName; }
    const std::optional<RenderPipelineSettings>& RenderPipeline() const { return _renderPipeline; }

    static bool IsLowEnd(const DeviceReadings& device);
    // Applies the tier to the asset (when there is one) and returns the log line.
    static std::string ApplyDeviceQualityTier(const DeviceReadings& device, RenderPipelineSettings* asset);
    static int TargetFrameRateFor(Platform::RefreshRate rate);

private:
    void StartUpSequence();
    Platform::Async::Task<void> InitManagers();
    // The store and the purchase facade, with the game's purchase sheet.
    static void StartStore();
    void OnStateChanged(Game::States::GameState* state);

    Platform::Handle<Brisko::Utils::BriskoOverlayLoading> _overlayLoading;
    std::shared_ptr<Game::Core::Timer> _timer;
    std::unique_ptr<Injection::Context> _context;
    Injection::Context* _publishedContext = nullptr;
    bool _hasRenderPipeline = false;
    std::optional<RenderPipelineSettings> _renderPipeline;
    Platform::Async::CancellationScope _initScope;
    std::string _stateName;
};

}  // namespace Game
