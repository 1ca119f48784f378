#include "game/shop/ShopIAPController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/PlayerView.h"
#include "game/level/places/entities/EntityModel.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(ShopIAPController);

void ShopIAPController::OnClickOfferButton(std::function<void()> callback) {
    Game::Log::Info("[ShopIAPController] No offer runs: the offer button's tap opens nothing");
    if (callback) callback();
}

void ShopIAPController::AutoActivatePremiumPackMount() {
    if (!HasPurchasedPremiumPack()) return;
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    auto* player = gm ? gm->Player.get() : nullptr;
    if (!player) return;
    if (auto* view = player->View()) view->mountIdx = PremiumMountIndex;
    player->GetBuffedSpeed();
    player->SetRemainBuffTimeSeconds(std::numeric_limits<int>::max());
}

int ShopIAPController::GemCostAtDeal(int cash, int cashShopValue) {
    if (cash < 1) return 1;
    const float deal = static_cast<float>(cashShopValue <= 0 ? 30 : cashShopValue);
    const float gems = std::ceil(static_cast<float>(cash) * 5.0f / (deal + deal));
    // A small deal can price past the int range: clamped first, never converted out of range.
    if (gems >= 2147483520.0f) return std::numeric_limits<int>::max();
    const int whole = static_cast<int>(gems);
    return whole <= 1 ? 1 : whole;
}

void ShopIAPController::AddListVisibleUnlockHud(const Game::Level::EntityModel& model, int price) {
    if (price <= 0 || ExistHud(model)) return;
    auto at = std::find_if(_lstVisibleUnlockHud.begin(), _lstVisibleUnlockHud.end(),
                           [price](const VisibleUnlockHud& e) { return e.price >= price; });
    _lstVisibleUnlockHud.insert(at, VisibleUnlockHud{model.ID, price});
}

void ShopIAPController::RemoveListVisibleUnlockHud(const Game::Level::EntityModel& model) {
    auto it = std::find_if(_lstVisibleUnlockHud.begin(), _lstVisibleUnlockHud.end(),
                           [&model](const VisibleUnlockHud& e) { return e.id == model.ID; });
    if (it != _lstVisibleUnlockHud.end()) _lstVisibleUnlockHud.erase(it);
}

bool ShopIAPController::ExistHud(const Game::Level::EntityModel& model) const {
    return std::any_of(_lstVisibleUnlockHud.begin(), _lstVisibleUnlockHud.end(),
                       [&model](const VisibleUnlockHud& e) { return e.id == model.ID; });
}

}  // namespace Game::Shop
