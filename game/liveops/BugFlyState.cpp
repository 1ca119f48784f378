/*
 * Drives a bug that can be caught while the event runs. Initialize checks the event and the area,
 * resets the model's catching time, picks a first target and subscribes to the timer; when a check
 * fails it hands over to BugHideState instead. From then on OnTick watches for arrival and asks
 * ChooseDestination for the next point, while OnSecondTick watches the catching time. Dispose ends
 * both subscriptions.
 */
#include "game/liveops/BugFlyState.h"

#include <algorithm>

#include "game/core/config/FirebaseManager.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/liveops/BugHideState.h"
#include "game/liveops/BugView.h"
#include "game/liveops/LiveOpsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Game::LiveOps {

namespace {
constexpr float kCatchingDuration = 3.5f;
constexpr float kReachDestination = 0.5f;
constexpr int kLongestMove = 4;

float MoveSpeed() {
    const float speed = Brisko::Analytics::FirebaseManager::Instance().GetFloatConfig(
        Brisko::Analytics::RemoteConfigKey::character_movespd, 5.0f);
    // A configured speed of zero or less would leave the bug standing, so it falls back to the
    // default of 5.
    return speed > 0 ? speed : 5.0f;
}

bool EventAvailable() {
    return Game::LiveOps::LiveOpsManager::IsInstanceValid() &&
           Game::LiveOps::LiveOpsManager::Instance()->IsLiveOpsAvailable();
}
}  // namespace

void BugFlyState::InjectFields(::Injection::Context& context) {
    BugState::InjectFields(context);
    _gameManager = context.TryGet<GameManager>();
}

void BugFlyState::Initialize() {
    auto* view = _bug->View();
    if (!EventAvailable()) {
        _bug->SwitchToState(std::make_unique<BugHideState>());
        return;
    }
    if (view) view->gameObject()->SetActive(true);
    if (!_gameManager || !_gameManager->IsAreaUnlocked(view ? view->Area() : 0)) {
        _bug->SwitchToState(std::make_unique<BugHideState>());
        return;
    }
    _bug->Model().Duration = kCatchingDuration;
    _bug->Model().DurationNominal = kCatchingDuration;
    _bug->Model().SetChanged();
    ChooseDestination();
    if (_timer) {
        _timer->TICK() += {this, &BugFlyState::OnTick};
        _timer->ONE_SECOND_TICK() += {this, &BugFlyState::OnSecondTick};
        _subscribed = true;
    }
}

void BugFlyState::Dispose() {
    if (_subscribed && _timer) {
        _timer->TICK() -= {this, &BugFlyState::OnTick};
        _timer->ONE_SECOND_TICK() -= {this, &BugFlyState::OnSecondTick};
    }
    _subscribed = false;
}

void BugFlyState::ChooseDestination() {
    const auto& grid = _bug->GridVertices();
    const int rows = static_cast<int>(grid.size());
    const int columns = rows > 0 ? static_cast<int>(grid[0].size()) : 0;
    // A single point has nowhere to go; refused views never get here, but never spin on one.
    if (rows * columns < 2) return;
    const auto [r, c] = _currentGridPos;
    int dr = 0, dc = 0;
    // The bounds keep r + dr inside the grid, the upper one being exclusive: in row 1 of 4 rows,
    // dr is drawn from -1 up to, but not including, 3, so rows 0 to 3 can be reached. Two zero
    // offsets would mean no move, so the pair is drawn again.
    while (dr == 0 && dc == 0) {
        dr = Platform::Random::Range(-std::min(r, kLongestMove), std::min(kLongestMove + 1, rows - r));
        dc = Platform::Random::Range(-std::min(c, kLongestMove), std::min(kLongestMove + 1, columns - c));
    }
    _currentGridPos = {r + dr, c + dc};
    _endPosition = grid[static_cast<size_t>(r + dr)][static_cast<size_t>(c + dc)];
    if (auto* view = _bug->View())
        if (auto* agent = view->Agent()) {
            agent->SetEnabled(true);
            agent->speed = MoveSpeed() * 0.8f;
            agent->SetDestination(_endPosition);
        }
}

void BugFlyState::OnTick() {
    auto* view = _bug->View();
    if (!view || !_gameManager) return;
    const int areas = std::max<int>(1, static_cast<int>(_gameManager->Areas.size()));
    // Spreads the distance test over the frames by area: with 3 areas, a bug of area 2 is tested
    // on frames where frameCount % 3 is 1.
    if (Platform::Time::frameCount() % areas != view->Area() - 1) return;
    if ((view->transform()->position() - _endPosition).magnitude() <= kReachDestination) ChooseDestination();
}

void BugFlyState::OnSecondTick() {
    auto* view = _bug->View();
    const int poison = _gameManager && _gameManager->Model ? _gameManager->Model->LoadPoisonCount() : 0;
    if (view) view->ShowOutOfPoison(poison <= 0);
    auto& model = _bug->Model();
    // Nothing has changed Duration since the previous second tick, so the catch was broken off: it
    // refills to 3.5 and the circle goes away. While the value keeps changing, only the stored
    // copy is updated.
    if (model.Duration == _prevModelDuration) {
        model.Duration = kCatchingDuration;
        model.DurationNominal = kCatchingDuration;
        model.SetChanged();
        if (view) view->ShowCircleIndicator(false);
    }
    _prevModelDuration = model.Duration;
}

}  // namespace Game::LiveOps
