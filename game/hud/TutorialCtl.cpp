/*
 * Runs the tutorial as a list of steps known by their index. Setup restores the progress kept in
 * the model and puts the current index one past the stored step. EnableTutorial and
 * DisableTutorial act on the current step alone, and the latter moves the index on; the Async
 * calls act on a step out of turn and leave the index where it is. Ending a step leads to
 * EndOfStep, which hides the hand and starts what follows steps 0 and 1.
 */
#include "game/hud/TutorialCtl.h"

#include <string>

#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/TutorialHand.h"
#include "game/level/characters/Joystick.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/places/rooms/RoomController.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::UI {

REGISTER_COMPONENT(TutorialCtl);

namespace {

// Null means the step has no report name, and the Disable calls then log no step event.
const char* StepReportName(int index) {
    switch (index) {
        case 0:
            return "checkin";
        case 1:
            return "startcleaning";
        case 2:
            return "finishcleaning";
        default:
            return nullptr;
    }
}

// How fast the first checked-in guest walks while the camera follows it.
constexpr float kFollowedGuestSpeed = 3.5f;

// The guest just checked in; with several, the one given the lowest room, so that the same run
// always follows the same guest.
Game::Level::Unit::UnitView* FirstGuest(Game::GameManager* gameManager) {
    if (!gameManager) return nullptr;
    Game::Level::Unit::UnitView* first = nullptr;
    int firstRoom = 0;
    for (const auto& [guest, room] : gameManager->CustomerRoomMap()) {
        auto* view = guest ? guest->View() : nullptr;
        if (!view || !room) continue;
        // With guests in rooms 5, 2 and 7, room 5 is taken first, room 2 replaces it and room 7
        // changes nothing.
        if (!first || room->Number < firstRoom) {
            first = view;
            firstRoom = room->Number;
        }
    }
    return first;
}

}  // namespace

void TutorialCtl::VisitFields(Platform::FieldVisitor& v) {
    v.Field("TutorialStates", _tutorialStates)
        .Field("_startHand", _startHand)
        .Field("_startTouch", _startTouch)
        .Field("_touchCountdown", _touchCountdown);
}

std::vector<TutorialState*> TutorialCtl::TutorialStates() const {
    std::vector<TutorialState*> steps;
    // Null entries are kept, so a position in the result is still the step's index.
    for (auto& h : _tutorialStates) steps.push_back(h.Get());
    return steps;
}

TutorialState* TutorialCtl::Step(int index) const {
    // A bad index and a lost step both give null, so callers need a single check.
    if (index < 0 || index >= static_cast<int>(_tutorialStates.size())) return nullptr;
    return _tutorialStates[index].Get();
}

bool TutorialCtl::IsStepActive(int index) const {
    auto* step = Step(index);
    return step && step->gameObject()->activeSelf();
}

bool TutorialCtl::IsStepComplete(int index) const {
    auto* step = Step(index);
    return step && step->IsCompleted();
}

void TutorialCtl::Setup(Game::GameManager* gameManager, Game::Level::CameraController* cameraController) {
    _gameManager = gameManager;
    _cameraController = Platform::Handle<Game::Level::CameraController>(cameraController);
    // Actions have to be added after Setup, since those added earlier are dropped here.
    _registered.clear();
    // A level without authored steps still keeps the tutorial's record: plain step objects stand
    // in, placed by the events that switch them on.
    if (_tutorialStates.empty()) {
        // The steps made here fill the list, so a second Setup makes no more.
        for (int i = 0; i < TutorialStepCount; ++i) {
            auto* go = Platform::GameObject::Create("TutorialStep" + std::to_string(i), transform());
            _tutorialStates.emplace_back(go->AddComponent<TutorialState>());
        }
    }
    auto* model = gameManager ? gameManager->Model : nullptr;
    for (int i = 0; i < static_cast<int>(_tutorialStates.size()); ++i) {
        auto* step = _tutorialStates[i].Get();
        if (!step) continue;
        // Without a model each step counts as unfinished and the chain starts at step 0.
        step->SetCompleted(model ? model->GetIsTutorialComplete(i) : false);
        if (!step->IsCompleted()) {
            // An unfinished step is active during its own Setup; afterwards it is switched off
            // like the finished ones, until an Enable call shows it.
            step->gameObject()->SetActive(true);
            step->Setup(this);
        }
        step->gameObject()->SetActive(false);
    }
    const int stored = model ? model->GetCurrentTutorialState() : -1;
    // A stored step 1 makes step 2 the current one; -1, with nothing stored, gives step 0.
    _currentIndex = stored + 1;
    // A start hand that is already showing is left alone. Otherwise tap-to-move gets the touch
    // hint and other controls get the hand.
    if (stored == -1 && !(_startHand.Get() && _startHand.Get()->activeSelf())) {
        const bool tapMove = Game::Level::Joystick::JoystickType() == Game::Level::ControlType::TapMove;
        if (auto* touch = _startTouch.Get()) touch->SetActive(tapMove);
        if (auto* hand = _startHand.Get()) hand->SetActive(!tapMove);
    }
    _isSetup = true;
}

void TutorialCtl::Update() {
    if (!_isSetup || _currentIndex != 0) return;
    auto* hand = _startHand.Get();
    if (!hand || !hand->activeSelf()) return;
    auto* joystick = Platform::FindObjectOfType<Game::Level::Joystick>();
    if (!joystick || !joystick->IsTouched) return;
    // The countdown runs only while the stick is touched, and the hand goes on the frame after it
    // falls below zero: from 0.05 with frames of 0.02, three frames lead to -0.01 and the fourth
    // hides it.
    if (_touchCountdown < 0)
        hand->SetActive(false);
    else
        _touchCountdown -= Platform::Time::deltaTime();
}

void TutorialCtl::SwitchOn(TutorialState* step) {
    step->gameObject()->SetActive(true);
    if (!step->IsSetup()) return;
    for (auto* view : step->Views()) view->OnShow();
}

void TutorialCtl::EnableTutorial(int index) {
    auto* step = Step(index);
    // A call for a later step has no effect and is not remembered; it must be made again once the
    // chain gets there.
    if (index != _currentIndex || !step || step->IsCompleted()) return;
    SwitchOn(step);
    PointHandAt(index);
    if (index == 0) ReportBegin();
}

void TutorialCtl::EnableTutorialAsync(int index) {
    auto* step = Step(index);
    if (!step || step->IsCompleted()) return;
    SwitchOn(step);
    PointHandAt(index);
}

void TutorialCtl::ReportBegin() {
    // Once per run: switching step 0 on again (it may be hidden and come back) is no new start.
    if (_beginReported) return;
    _beginReported = true;
    Brisko::Analytics::AnalyticsManager::LogTutorialBegin();
}

void TutorialCtl::CompleteStep(int index) {
    auto* step = Step(index);
    if (!step || !step->IsSetup()) return;
    step->SetCompleted(true);
    // The step that finished is the one stored, whichever step the chain stands on.
    if (_gameManager && _gameManager->Model && index < TutorialStepCount)
        _gameManager->Model->SaveTutorialState(index);
    step->gameObject()->SetActive(false);
}

void TutorialCtl::DisableTutorial(int index) {
    auto* step = Step(index);
    if (index != _currentIndex || !step || !step->gameObject()->activeSelf() || step->IsCompleted()) return;
    CompleteStep(index);
    // Moved on before EndOfStep, because the action it runs after step 1 may enable step 2, and
    // EnableTutorial accepts only the current step.
    ++_currentIndex;
    EndOfStep(index);
    if (const char* name = StepReportName(index))
        Brisko::Analytics::AnalyticsManager::LogEvent("tutorial_step", {{"step", std::string(name)}});
}

void TutorialCtl::DisableTutorialAsync(int index) {
    auto* step = Step(index);
    if (!step || !step->gameObject()->activeSelf() || step->IsCompleted()) return;
    CompleteStep(index);
    EndOfStep(index);
    if (const char* name = StepReportName(index))
        Brisko::Analytics::AnalyticsManager::LogEvent("tutorial_step", {{"step", std::string(name)}});
}

// The step is neither completed nor stored, so it can be shown again later, yet EndOfStep still
// runs with its hand and camera work.
void TutorialCtl::HideTutorialAsync(int index) {
    auto* step = Step(index);
    if (!step || !step->gameObject()->activeSelf() || step->IsCompleted()) return;
    if (step->IsSetup()) step->gameObject()->SetActive(false);
    EndOfStep(index);
}

void TutorialCtl::EndOfStep(int index) {
    if (TutorialHand::IsInstanceValid()) TutorialHand::Instance()->Hide();
    if (index == 0) {
        Platform::Async::Forget(FollowFirstGuest(Platform::Handle<TutorialCtl>(this)));
    } else if (index == 1) {
        if (auto it = _registered.find(2); it != _registered.end()) {
            // Taken out of the map before it is called, so it runs once and may itself register a
            // new action for step 2.
            auto action = std::move(it->second);
            _registered.erase(it);
            if (action) action();
        }
        if (auto* camera = CameraController()) camera->SetForceSign(-1);
    }
}

Platform::Async::Task<void> TutorialCtl::FollowFirstGuest(Platform::Handle<TutorialCtl> self) {
    // The checked-in guest walks to the room fast, the camera with it; then the camera shows the
    // room the guest will leave dirty, and at last goes back to the player.
    co_await Platform::Async::Delay(200);
    // The tutorial may be destroyed during a wait, so the handle is checked again after each one.
    if (!self) co_return;
    // Held by handle, as the guest may be gone by the time its speed is to be restored.
    Platform::Handle<Game::Level::Unit::UnitView> guest(FirstGuest(self->_gameManager));
    auto* camera = self->CameraController();
    if (!camera) co_return;
    // Stays 0 when no agent was sped up, and the restore after the wait is then skipped.
    float speed = 0;
    if (auto* view = guest.Get()) {
        if (auto* agent = view->Agent()) {
            speed = agent->speed;
            agent->speed = kFollowedGuestSpeed;
        }
        camera->SetTargetCustom(view->transform(), false);
        camera->ZoomIn(false, -2);
    }
    co_await Platform::Async::Delay(4000);
    if (!self) co_return;
    if (auto* view = guest.Get())
        if (auto* agent = view->Agent(); agent && speed > 0) agent->speed = speed;
    // Fetched anew, because the pointer from before the wait may no longer be valid.
    camera = self->CameraController();
    if (auto* step = self->Step(static_cast<int>(TutorialSteps::TutCleaning)); camera && step) {
        camera->SetTargetCustom(step->transform(), false);
        camera->ZoomIn(false, -4);
    }
    co_await Platform::Async::Delay(4000);
    if (!self) co_return;
    if ((camera = self->CameraController())) {
        camera->ZoomIn(true, -4);
        camera->SetForceSpeed(-1);
    }
}

void TutorialCtl::AddTutorial(int index, std::function<void()> action) {
    // A second action for the same index replaces the first. EndOfStep runs the one held for step
    // 2.
    _registered[index] = std::move(action);
}

void TutorialCtl::SetTutorialPosition(int index, Platform::Vector3 worldPosition) {
    // The step's position is also where the hand points and, for the cleaning step, where the
    // camera looks.
    if (auto* step = Step(index)) step->transform()->SetPosition(worldPosition);
}

void TutorialCtl::PointHandAt(int index) {
    auto* step = Step(index);
    auto* camera = CameraController();
    // The hand is optional: without it or a camera the step is still shown, just not pointed at.
    if (!step || !camera || !TutorialHand::IsInstanceValid()) return;
    Platform::Async::Forget(
        TutorialHand::Instance()->ShowTouch(step->transform(), camera->Camera(), 0, 1, 1, 0));
}

// Returns at once; the caller does not wait for the event to be logged.
void TutorialCtl::LogTutComplete() {
    Platform::Async::Forget(
        Orl::OrlUtil::InvokeTask([] { Brisko::Analytics::AnalyticsManager::LogTutorialComplete(); }, 1.0f));
}

}  // namespace Game::UI
