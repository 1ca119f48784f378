/*
 * Sends one analytics event for a tapped offer, naming the play mode, the level and the product.
 */
#include "game/shop/OfferAnalytics.h"

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "kit/analytics/AnalyticsManager.h"

namespace Game::Shop::OfferAnalytics {

void LogOfferTap(const std::string& productId) {
    using Brisko::Analytics::AnalyticsManager;
    using Brisko::Analytics::GameplayMode;
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    // Both pointers can be null when no game is running; the event still goes out then, with level
    // 0.
    const auto* model = gm ? gm->Model : nullptr;
    const auto mode = AnalyticsManager::GetLevelModeFromHotel();
    // Any mode other than these two is reported as "None".
    const std::string modeName = mode == GameplayMode::Moorvale           ? "Moorvale"
                                 : mode == GameplayMode::MountainMoorvale ? "MountainMoorvale"
                                                                          : "None";
    AnalyticsManager::LogEvent(
        "offer_tap",
        {{"play_mode", modeName}, {"level", model ? model->LoadLvl() : 0}, {"product_id", productId}});
}

}  // namespace Game::Shop::OfferAnalytics
