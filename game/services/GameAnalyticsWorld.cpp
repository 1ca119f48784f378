/*
 * Answers analytics' questions by looking up the live game objects at each call, with no copy
 * kept. A missing source gives a neutral answer instead of failing: no world, zero cash, resets,
 * play time or day zero.
 */
#include "game/services/GameAnalyticsWorld.h"

#include "game/core/level/GameManager.h"
#include "game/services/AnalyticsTimerService.h"
#include "game/shop/ShopIAPController.h"
#include "game/states/GamePlayState.h"

namespace Game::Services {

namespace {
// Null when the play state has no live game manager, or when that manager has no model yet;
// callers must check.
Domain::GameModel* Model() {
    auto gm = States::GamePlayState::gameManager.lock();
    return gm ? gm->Model : nullptr;
}
}  // namespace

std::optional<int> GameAnalyticsWorld::Hotel() const {
    auto* model = Model();
    if (!model) return std::nullopt;
    return model->Hotel;
}

int GameAnalyticsWorld::PrestigeResetTimes(int world) const {
    auto* model = Model();
    return model ? model->GetPrestigeResetTimes(world) : 0;
}

int64_t GameAnalyticsWorld::Cash() const {
    auto* model = Model();
    return model ? model->MoorvaleCash() : 0;
}

double GameAnalyticsWorld::TotalPlayTimeSeconds() const {
    return AnalyticsTimerService::IsInstanceValid() ? AnalyticsTimerService::Instance()->TotalTime() : 0.0;
}

int GameAnalyticsWorld::DayZero() const {
    return AnalyticsTimerService::IsInstanceValid() ? AnalyticsTimerService::Instance()->DayZero() : 0;
}

bool GameAnalyticsWorld::IsFirstPurchased() const {
    // Without a shop the first purchase counts as already made.
    if (!Shop::ShopIAPController::IsInstanceValid()) return true;
    auto* shop = Shop::ShopIAPController::Instance();
    return !shop || shop->IsFirstPurchased();
}

}  // namespace Game::Services
