#include "game/services/NativeAdSlotsManager.h"

#include <algorithm>

#include "game/shop/ShopIAPController.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"

namespace Game::Services {

REGISTER_COMPONENT(NativeAdSlotsManager);

namespace {

bool OwnsRemoveAds() {
    return Game::Shop::ShopIAPController::IsInstanceValid() &&
           Game::Shop::ShopIAPController::Instance()->HasPurchasedRemoveAdsPack();
}

}  // namespace

void NativeAdSlotsManager::AddActiveAds(Platform::GameObject* holder) {
    if (!holder) return;
    std::erase_if(_holders, [](const auto& h) { return !h.Get(); });
    if (std::any_of(_holders.begin(), _holders.end(), [&](const auto& h) { return h.Get() == holder; }))
        return;
    _holders.emplace_back(holder);
}

void NativeAdSlotsManager::RemoveActiveAds(Platform::GameObject* holder) {
    std::erase_if(_holders, [&](const auto& h) { return !h.Get() || h.Get() == holder; });
}

bool NativeAdSlotsManager::ShowAds(bool condition, bool popupCaller) {
    if (!condition || OwnsRemoveAds() || ActiveAdsCount() == 0) return false;
    if (!popupCaller && Dask::UI::UIManager::GetTopVisiblePopup()) return false;
    for (auto& h : _holders)
        if (auto* holder = h.Get()) holder->SetActive(true);
    return true;
}

void NativeAdSlotsManager::HideAds() {
    if (OwnsRemoveAds()) return;
    for (auto& h : _holders)
        if (auto* holder = h.Get()) holder->SetActive(false);
}

int NativeAdSlotsManager::ActiveAdsCount() const {
    return static_cast<int>(
        std::count_if(_holders.begin(), _holders.end(), [](const auto& h) { return h.Get(); }));
}

}  // namespace Game::Services
