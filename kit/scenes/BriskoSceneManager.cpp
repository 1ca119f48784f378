/*
 * Runs a scene change as one coroutine and keeps the history that Back needs. ChangeScene and Back
 * update the history and call Process, which marks the change as running and starts
 * ProcessRoutine. The routine then waits for two flags in turn: _sceneLoaded, set by OnSceneLoaded
 * when the requested scene arrives, and _sceneDataLoadded, set by Finish. Until Finish is called
 * the overlay stays up and further changes are refused.
 */
#include "kit/scenes/BriskoSceneManager.h"

#include <algorithm>

#include "kit/core/Log.h"
#include "kit/overlay/BriskoOverlayLoading.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Brisko {

REGISTER_COMPONENT(BriskoSceneManager);

void BriskoSceneManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_overlayLoading", _overlayLoading).Field("_loadScenePercent", _loadScenePercent);
}

void BriskoSceneManager::Awake() {
    ManualSingletonMono::Awake();
    // An instance that is already being destroyed after the base Awake must not subscribe or touch
    // the overlay.
    if (IsDestroying()) return;
    if (auto* overlay = _overlayLoading.Get()) overlay->Hide(true);
    _sceneLoadedId = Platform::SceneManager::AddSceneLoaded(
        [this](Platform::Scene scene, Platform::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void BriskoSceneManager::OnDestroy() {
    if (_sceneLoadedId) Platform::SceneManager::RemoveSceneLoaded(_sceneLoadedId);
    // Zero means not subscribed, so a subscription is not removed twice.
    _sceneLoadedId = 0;
    ManualSingletonMono::OnDestroy();
}

void BriskoSceneManager::OnSceneLoaded(Platform::Scene scene, Platform::LoadSceneMode) {
    if (_changing && scene.name() == _loadingScene) _sceneLoaded = true;
}

bool BriskoSceneManager::ChangeScene(const std::string& scene, std::any p, Callback cb) {
    if (_changing) {
        Game::Log::Warning("[BriskoSceneManager] A scene change to " + _loadingScene +
                           " is running; change to " + scene + " refused");
        return false;
    }
    // _currentScene still names the old scene here, since the routine replaces it only once the
    // new one has loaded. On the first change it may be empty, and Back then does nothing.
    _prevScene = _currentScene;
    _prevParam = std::move(_currentParam);
    _currentParam = std::move(p);
    return Process(scene, std::move(cb));
}

void BriskoSceneManager::Back() {
    if (_prevScene.empty()) return;
    if (_changing) {
        Game::Log::Warning("[BriskoSceneManager] A scene change is running; Back refused");
        return;
    }
    // Copied because the next line overwrites _prevScene. With "B" current and "A" previous, Back
    // loads "A" and makes "B" the previous scene, so a second Back returns to "B". The parameters
    // swap along with them.
    std::string target = _prevScene;
    _prevScene = _currentScene;
    std::swap(_currentParam, _prevParam);
    Process(target, {});
}

void BriskoSceneManager::SetBasePercent(float basePercent) {
    _basePercent = std::clamp(basePercent, 0.0f, 1.0f);
}

void BriskoSceneManager::ShowOnOverlay(float value) {
    if (auto* overlay = _overlayLoading.Get()) overlay->SetPercent(value);
}

void BriskoSceneManager::SetLoadingDataProcess(float value) {
    ShowOnOverlay(RemapProgress(value));
}

void BriskoSceneManager::SetLoadingDataProcess(int percent) {
    // Takes whole percent where the float overload takes a fraction. With a base of 0.2, 50 gives
    // 0.2 + 0.5 * 0.8 = 0.6, the same as 0.5f in the other overload.
    ShowOnOverlay(_basePercent + percent / 100.0f * (1.0f - _basePercent));
}

void BriskoSceneManager::LoadLevel(const std::string& scene) {
    // Additive mode keeps the scenes already loaded. An override may load in another way, but the
    // routine goes on only when a loaded event arrives for the requested scene name.
    _asyncOperation = Platform::SceneManager::LoadSceneAsync(scene, Platform::LoadSceneMode::Additive);
}

float BriskoSceneManager::GetAsyncProgress(const std::string&) const {
    return _asyncOperation ? _asyncOperation->progress() : 0.0f;
}

float BriskoSceneManager::FinishLoadingSceneTime() const {
    // Zero stands for no finished change, as before the first one or while one is running.
    if (_finishLoadTime <= 0) return 0;
    return Platform::Time::realtimeSinceStartup() - _finishLoadTime;
}

void BriskoSceneManager::Raise(const std::string& scene, LoadState state) {
    if (OnChangeSceneEvent) OnChangeSceneEvent(scene, state);
}

bool BriskoSceneManager::Process(const std::string& nextScene, Callback finishCb) {
    if (!isActiveAndEnabled()) {
        Game::Log::Error("[BriskoSceneManager] Cannot change scene to " + nextScene + " while inactive");
        return false;
    }
    // Both are set before the routine starts, because OnSceneLoaded ignores events unless a change
    // is running and the name matches.
    _changing = true;
    _loadingScene = nextScene;
    StartCoroutine(ProcessRoutine(nextScene, std::move(finishCb)));
    return true;
}

Platform::Async::Routine BriskoSceneManager::ProcessRoutine(std::string nextScene, Callback finishCb) {
    Raise(nextScene, LoadState::Reset);
    // The flags are cleared after the Reset event, so a Finish called from a Reset listener is
    // lost. One called later, even before the scene has loaded, still counts.
    _sceneDataLoadded = false;
    _sceneLoaded = false;
    _finishLoadTime = 0;
    ShowOnOverlay(RemapProgress(0));
    if (auto* overlay = _overlayLoading.Get()) overlay->Show(false, nullptr);
    co_await Platform::Async::Delay(200);

    Raise(nextScene, LoadState::Unload);
    {
        const Platform::ResourceRequestPtr unload = Platform::Resources::UnloadUnusedAssets();
        while (!unload->isDone()) co_await Platform::Async::NextFrame();
    }

    Raise(nextScene, LoadState::Loading);
    LoadLevel(nextScene);
    while (!_sceneLoaded) {
        // Loading fills only the _loadScenePercent share of what lies above the base. With a base
        // of 0.2, a share of 0.1 and progress 0.5 this shows 0.2 + 0.5 * 0.1 * 0.8 = 0.24; the
        // rest is left to SetLoadingDataProcess.
        ShowOnOverlay(_basePercent + GetAsyncProgress(nextScene) * _loadScenePercent * (1.0f - _basePercent));
        co_await Platform::Async::NextFrame();
    }
    _currentScene = nextScene;
    Raise(nextScene, LoadState::Loaded);

    while (!_sceneDataLoadded) co_await Platform::Async::NextFrame();

    if (auto* overlay = _overlayLoading.Get()) overlay->SetPercent(100);
    // The change still counts as running here, so a listener that calls ChangeScene at this state
    // is refused; finishCb is the place to start the next one.
    Raise(nextScene, LoadState::Finished);
    if (auto* overlay = _overlayLoading.Get()) overlay->Hide(false);
    _basePercent = 0;
    // The lower bound keeps the time above zero, which FinishLoadingSceneTime would read as not
    // finished.
    _finishLoadTime = std::max(Platform::Time::realtimeSinceStartup(), 1e-6f);
    // The state is released before finishCb runs, so the callback can start another change, and
    // the reset of the old operation cannot discard the new one.
    _changing = false;
    _asyncOperation.reset();
    if (finishCb) finishCb();
}

}  // namespace Brisko
