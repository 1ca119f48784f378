#pragma once
// Changes the world scene behind the loading overlay: loads the scene additively, drives the
// overlay's percentage through the load states and waits for the game to call Finish once the
// scene's data is set up. It remembers the current and previous scene with a parameter each.
//
// One change at a time: a change asked for while one runs is refused (logged), since two would
// share the flags and neither could tell whose scene had loaded. The load step waits for the
// scene of the requested name, not for any scene that happens to finish loading.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "kit/overlay/BriskoOverlayLoading.h"
#include "kit/scenes/LoadState.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SceneManager.h"

namespace Brisko {

class BriskoSceneManager : public Dask::Utils::ManualSingletonMono<BriskoSceneManager> {
public:
    using EventCallback = std::function<void(const std::string& scene, LoadState state)>;
    using Callback = std::function<void()>;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override { _changing = false; }  // its routine stops with it

    // Returns false (logged) when a change is already running.
    bool ChangeScene(const std::string& scene, std::any p = {}, Callback cb = {});
    void Back();
    void Finish() { _sceneDataLoadded = true; }
    void SetBasePercent(float basePercent);
    float RemapProgress(float value) const { return _basePercent + (1.0f - _basePercent) * value; }
    void SetLoadingDataProcess(float value);
    void SetLoadingDataProcess(int percent);

    virtual void LoadLevel(const std::string& scene);
    virtual float GetAsyncProgress(const std::string& scene) const;

    bool SceneLoaded() const { return _sceneLoaded; }
    bool SceneDataLoaded() const { return _sceneDataLoadded; }
    bool IsChanging() const { return _changing; }
    const std::string& CurrentScene() const { return _currentScene; }
    void SetCurrentScene(std::string scene) { _currentScene = std::move(scene); }
    const std::string& PrevScene() const { return _prevScene; }
    const std::any& Param() const { return _currentParam; }
    void SetParam(std::any p) { _currentParam = std::move(p); }
    float BasePercent() const { return _basePercent; }
    Utils::BriskoOverlayLoading* OverlayLoading() const { return _overlayLoading.Get(); }
    void SetOverlayLoading(Utils::BriskoOverlayLoading* overlay) { _overlayLoading = overlay; }
    float FinishLoadingSceneTime() const;

    // Raised at each state of a change (set up as editor data; code may listen too).
    EventCallback OnChangeSceneEvent;

private:
    bool Process(const std::string& nextScene, Callback finishCb);
    Platform::Async::Routine ProcessRoutine(std::string nextScene, Callback finishCb);
    void OnSceneLoaded(Platform::Scene scene, Platform::LoadSceneMode mode);
    void Raise(const std::string& scene, LoadState state);
    void ShowOnOverlay(float value);

    Platform::Handle<Utils::BriskoOverlayLoading> _overlayLoading;
    float _loadScenePercent = 0.1f;
    std::string _prevScene;
    std::any _prevParam;
    std::string _currentScene;
    std::any _currentParam;
    bool _sceneDataLoadded = false;
    bool _sceneLoaded = false;
    float _finishLoadTime = 0;
    std::shared_ptr<Platform::AsyncOperation> _asyncOperation;
    float _basePercent = 0;
    std::string _loadingScene;  // the scene the running change waits for
    bool _changing = false;
    int _sceneLoadedId = 0;
};

}  // namespace Brisko
