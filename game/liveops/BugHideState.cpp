/*
 * Keeps a bug out of sight and waits for a reason to bring it back. Initialize switches the view
 * off and picks one subscription: the respawn countdown for an unlocked area, the purchase for a
 * locked one, or the periodic event check when no event runs. Each path ends in BugFlyState, the
 * event check by running Initialize again first. Dispose drops whichever subscription was taken.
 */
#include "game/liveops/BugHideState.h"

#include "game/core/level/GameManager.h"
#include "game/level/places/areas/AreaController.h"
#include "game/liveops/BugFlyState.h"
#include "game/liveops/BugView.h"
#include "game/liveops/LiveOpsManager.h"
#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

namespace {
constexpr int kRespawnInterval = 10;
constexpr int kLiveOpsCheckInterval = 5;

bool EventAvailable() {
    return Game::LiveOps::LiveOpsManager::IsInstanceValid() &&
           Game::LiveOps::LiveOpsManager::Instance()->IsLiveOpsAvailable();
}
}  // namespace

void BugHideState::InjectFields(::Injection::Context& context) {
    BugState::InjectFields(context);
    _gameManager = context.TryGet<GameManager>();
}

void BugHideState::Initialize() {
    auto* view = _bug->View();
    if (view) view->gameObject()->SetActive(false);
    if (!_timer) return;
    if (EventAvailable()) {
        if (_gameManager && view && _gameManager->IsAreaUnlocked(view->Area())) {
            _timer->ONE_SECOND_TICK() += {this, &BugHideState::ShowAfterSeconds};
            _onSecond = true;
        } else if (_gameManager) {
            _gameManager->AREA_PURCHASED() += {this, &BugHideState::OnAreaPurchased};
            _onArea = true;
        }
        return;
    }
    _timer->ONE_SECOND_TICK() += {this, &BugHideState::CheckForLiveOpsAvailable};
    _onCheck = true;
}

// The flags record which handlers were added, so this can run from CheckForLiveOpsAvailable and
// later from Dispose without removing one that is not there.
void BugHideState::Unsubscribe() {
    if (_onSecond && _timer) _timer->ONE_SECOND_TICK() -= {this, &BugHideState::ShowAfterSeconds};
    if (_onCheck && _timer) _timer->ONE_SECOND_TICK() -= {this, &BugHideState::CheckForLiveOpsAvailable};
    if (_onArea && _gameManager) _gameManager->AREA_PURCHASED() -= {this, &BugHideState::OnAreaPurchased};
    _onSecond = _onCheck = _onArea = false;
}

void BugHideState::Dispose() {
    Unsubscribe();
}

void BugHideState::ShowAfterSeconds() {
    _interval += 1;
    // Ten ticks pass and the eleventh acts. BugFlyState checks the event itself and comes back
    // here if it has ended meanwhile.
    if (_interval <= kRespawnInterval) return;
    _interval = 0;
    _bug->SwitchToState(std::make_unique<BugFlyState>());
}

void BugHideState::OnAreaPurchased(Game::Level::AreaController* area) {
    auto* view = _bug->View();
    if (!area || !view || area->Number != view->Area()) return;
    _bug->SwitchToState(std::make_unique<BugFlyState>());
}

void BugHideState::CheckForLiveOpsAvailable() {
    _interval += 1;
    if (_interval < kLiveOpsCheckInterval) return;
    if (!EventAvailable()) {
        _interval = 0;
        return;
    }
    // The count goes on from here: a bug of an unlocked area comes back six ticks later.
    Unsubscribe();
    Initialize();
}

}  // namespace Game::LiveOps
