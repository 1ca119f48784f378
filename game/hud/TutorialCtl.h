#pragma once
// The first-play tutorial: a fixed list of steps switched on and completed by the level's own
// events. Steps 0 to 2 form a chain guarded by the current step; the others run in any order once
// their feature shows up. Each completed step is stored, so it never shows again.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "game/core/level/GameManager.h"
#include "game/hud/TutorialState.h"
#include "game/hud/TutorialSteps.h"
#include "game/level/characters/CameraController.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"

namespace Game::UI {

class TutorialCtl : public Dask::Utils::ManualSingletonMono<TutorialCtl> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    void Setup(Game::GameManager* gameManager, Game::Level::CameraController* cameraController);
    Game::Level::CameraController* CameraController() const { return _cameraController.Get(); }
    std::vector<TutorialState*> TutorialStates() const;

    // Guarded: only the current step, and only while it is not complete.
    void EnableTutorial(int index);
    void DisableTutorial(int index);
    // Unguarded: any step that is not complete.
    void EnableTutorialAsync(int index);
    void DisableTutorialAsync(int index);
    // Switches a step off without completing it (it may come back).
    void HideTutorialAsync(int index);
    // Runs the action when the step before index completes (a second action replaces the first).
    void AddTutorial(int index, std::function<void()> action);
    void SetTutorialPosition(int index, Platform::Vector3 worldPosition);
    void LogTutComplete();

    int CurrentIndex() const { return _currentIndex; }
    bool IsSetup() const { return _isSetup; }
    bool IsStepActive(int index) const;
    bool IsStepComplete(int index) const;

private:
    TutorialState* Step(int index) const;
    void SwitchOn(TutorialState* step);
    // Marks the step complete and stores exactly that step.
    void CompleteStep(int index);
    void EndOfStep(int index);
    void PointHandAt(int index);
    void ReportBegin();
    static Platform::Async::Task<void> FollowFirstGuest(Platform::Handle<TutorialCtl> self);

    std::vector<Platform::Handle<TutorialState>> _tutorialStates;
    Platform::Handle<Platform::GameObject> _startHand;
    Platform::Handle<Platform::GameObject> _startTouch;
    float _touchCountdown = 0.07f;
    Game::GameManager* _gameManager = nullptr;
    Platform::Handle<Game::Level::CameraController> _cameraController;
    std::map<int, std::function<void()>> _registered;
    int _currentIndex = 0;
    bool _isSetup = false;
    bool _beginReported = false;
};

}  // namespace Game::UI
