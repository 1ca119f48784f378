/*
 * Turns the level's bug views into controllers and runs the catching of bugs on a timer tick.
 * Initialize fills the list and subscribes OnDropItem; each tick then asks FindNearestBug for a
 * target, drains its Duration and hides the bug once that is used up. Dispose undoes both steps
 * and may run more than once.
 */
#include "game/liveops/LiveOpsModule.h"

#include <memory>

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/liveops/BugController.h"
#include "game/liveops/BugHideState.h"
#include "game/liveops/BugView.h"
#include "game/liveops/LiveOpsManager.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

namespace {
constexpr float kCatchingRadius = 3.0f;
// Taken off a bug's Duration by each tick that sprays it: a Duration of 0.5 goes to 0.3, 0.1, then
// -0.1, so the third spray catches it.
constexpr float kSprayStep = 0.2f;

// Without a tutorial controller or its camera nothing can have turned the view away, so the answer
// is true.
bool CameraOnPlayer() {
    if (!Game::UI::TutorialCtl::IsInstanceValid()) return true;
    auto* camera = Game::UI::TutorialCtl::Instance()->CameraController();
    return !camera || camera->IsTargetingPlayer();
}

// A configured speed of zero or less falls back to 5, which gives 5.5, so a sprayed bug is never
// stopped by a bad config value.
float SprayedSpeed() {
    const float speed = Brisko::Analytics::FirebaseManager::Instance().GetFloatConfig(
        Brisko::Analytics::RemoteConfigKey::character_movespd, 5.0f);
    return (speed > 0 ? speed : 5.0f) * 1.1f;
}
}  // namespace

// Inside a destructor this call runs this class's own Dispose, so the timer keeps no callback to a
// dead module.
LiveOpsModule::~LiveOpsModule() {
    Dispose();
}

void LiveOpsModule::Initialize() {
    if (!_view || !_gameManager) return;
    if (!_view->IsInitialized()) _view->Init();
    const int areaCount = static_cast<int>(_gameManager->Areas.size());
    for (auto& handle : _view->BugViews) {
        auto* view = handle.Get();
        if (!view) continue;
        std::string why;
        if (!BugController::IsValidView(*view, areaCount, why)) {
            Game::Log::Error("[LiveOpsModule] the bug " + view->gameObject()->name() +
                             " is left hidden: " + why);
            view->gameObject()->SetActive(false);
            continue;
        }
        if (!_context) break;
        _bugs.push_back(std::make_unique<BugController>(view->transform(), kCatchingRadius,
                                                        Game::Level::ItemType::Bug, view, *_context));
    }
    if (_timer) {
        _timer->HALF_SECOND_TICK() += {this, &LiveOpsModule::OnDropItem};
        _subscribed = true;
    }
}

// Unsubscribes before the controllers go, and clearing the flag makes a second call harmless.
void LiveOpsModule::Dispose() {
    if (_subscribed && _timer) _timer->HALF_SECOND_TICK() -= {this, &LiveOpsModule::OnDropItem};
    _subscribed = false;
    for (auto& bug : _bugs) bug->Dispose();
    _bugs.clear();
}

BugController* LiveOpsModule::FindNearestBug() {
    BugController* chosen = nullptr;
    auto* player = _gameManager ? _gameManager->Player.Buffs() : nullptr;
    const bool canReach = player && !Game::UI::SplashScreenHudView::IsSplashScreenOn() && CameraOnPlayer();
    const auto p = player ? player->GetPlayerPosition() : Platform::Vector3{};
    for (auto& owned : _bugs) {
        auto* bug = owned.get();
        // Each circle is cleared on every tick; OnDropItem turns on only the one of the bug it
        // sprays.
        if (auto* view = bug->View()) view->ShowCircleIndicator(false);
        if (!canReach || !bug->IsBugFlyState()) continue;
        const auto b = bug->BugPosition();
        // Height is ignored and squares are compared: offsets of 2 and 2 give 8, within 9, while 3
        // and 1 give 10, out of reach.
        const float dx = p.x - b.x, dz = p.z - b.z;
        if (dx * dx + dz * dz <= kCatchingRadius * kCatchingRadius) chosen = bug;
    }
    if (LiveOpsManager::IsInstanceValid()) LiveOpsManager::Instance()->FireNearBug(chosen != nullptr);
    return chosen;
}

void LiveOpsModule::OnDropItem() {
    auto* bug = FindNearestBug();
    auto* model = _gameManager ? _gameManager->Model : nullptr;
    const int poison = model ? model->LoadPoisonCount() : 0;
    auto* player = _gameManager ? _gameManager->Player.get() : nullptr;
    auto* playerView = player ? player->View() : nullptr;
    // A missing model counts as no poison, and the spray effect must be stopped here because an
    // earlier tick may have started it.
    if (!bug || poison <= 0) {
        if (playerView) playerView->HideSprayEffect();
        return;
    }
    if (playerView) playerView->ShowSprayEffect();
    auto& item = bug->Model();
    item.Duration -= kSprayStep;
    item.SetChanged();
    auto* view = bug->View();
    if (view) {
        if (auto* agent = view->Agent()) agent->speed = SprayedSpeed();
        view->ShowCircleIndicator(true);
    }
    if (item.Duration > 0) return;
    // Read before the state changes, so the captured effect plays where the bug was caught.
    const auto where = bug->BugPosition();
    bug->SwitchToState(std::make_unique<BugHideState>());
    if (view) view->ShowCircleIndicator(false);
    if (LiveOpsManager::IsInstanceValid()) LiveOpsManager::Instance()->FireBugCaptured();
    if (playerView) {
        playerView->HideSprayEffect();
        playerView->PlayCapturedEffect(where);
    }
}

}  // namespace Game::LiveOps
