/*
 * Switches a button between its ad look and its free look according to what the shop says the
 * player owns. Awake and the shop's premium status event both start the same asynchronous refresh,
 * which waits for remote configuration, applies the look and then toggles the object. The waits
 * can outlast the button, so the refresh holds a handle and looks the button up again after each
 * one.
 */
#include "game/hud/UISkipRewardedAdsBtn.h"

#include "game/core/config/FirebaseManager.h"
#include "game/shop/ShopIAPController.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace Game::UI {

REGISTER_COMPONENT(UISkipRewardedAdsBtn);

using Game::Shop::ShopIAPController;

namespace {
ShopIAPController* Shop() {
    return ShopIAPController::IsInstanceValid() ? ShopIAPController::Instance() : nullptr;
}
}  // namespace

void UISkipRewardedAdsBtn::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_bgBtn", _bgBtn)
        .Field("_objIconAds", _objIconAds)
        .Field("_rewardedAdsSprite", _rewardedAdsSprite)
        .Field("_freeRewardedAdsSprite", _freeRewardedAdsSprite);
}

void UISkipRewardedAdsBtn::Awake() {
    // The button's own label, whatever the template says.
    _textFree =
        Platform::Handle<Platform::UI::Text>(gameObject()->GetComponentInChildren<Platform::UI::Text>(true));
    if (auto* shop = Shop()) {
        shop->ON_CHECK_PREMIUM_PACK_STATUS() += {this, &UISkipRewardedAdsBtn::UpdateRewardedAdsBtnUI};
        // Remembered so that OnDestroy removes the callback only if it was added; the shop may not
        // exist yet when the button wakes.
        _subscribed = true;
    }
    UpdateRewardedAdsBtnUI();
}

void UISkipRewardedAdsBtn::OnDestroy() {
    if (_subscribed)
        if (auto* shop = Shop())
            shop->ON_CHECK_PREMIUM_PACK_STATUS() -= {this, &UISkipRewardedAdsBtn::UpdateRewardedAdsBtnUI};
    _subscribed = false;
}

void UISkipRewardedAdsBtn::UpdateRewardedAdsBtnUI() {
    Platform::Async::Forget(Refresh(Platform::Handle<UISkipRewardedAdsBtn>(this)));
}

// Static, with a handle in place of this, because the button may be destroyed while the coroutine
// is suspended.
Platform::Async::Task<void> UISkipRewardedAdsBtn::Refresh(Platform::Handle<UISkipRewardedAdsBtn> self) {
    // Ten waits of 3000 ms give the 30 s limit. Configuration that arrives 4 s in is noticed at
    // the 6 s look; after the tenth wait the look is applied regardless.
    for (int looks = 0; looks < 10 && !Brisko::Analytics::FirebaseManager::IsRemoteConfigAvailable; ++looks) {
        co_await Platform::Async::Delay(3000);
        if (!self.Get()) co_return;
    }
    auto* button = self.Get();
    if (!button) co_return;
    button->ApplyLook();
    // Off and on again, so the button's layout is rebuilt with the new look.
    button->gameObject()->SetActive(false);
    co_await Platform::Async::Delay(100);
    if (auto* again = self.Get()) again->gameObject()->SetActive(true);
}

void UISkipRewardedAdsBtn::ApplyLook() {
    auto* shop = Shop();
    // Without a shop the player counts as not owning the entitlement, so the ad look is used.
    const bool owned = shop && shop->HasPurchasedSkippedRewarded();
    if (auto* icon = _objIconAds.Get()) icon->SetActive(!owned);
    auto* bg = _bgBtn.Get();
    if (!owned) {
        if (bg && !_rewardedAdsSprite.empty()) bg->SetSpritePath(_rewardedAdsSprite);
        // The label is left alone in the ad look; only the free look lays it out anew.
        return;
    }
    if (bg && !_freeRewardedAdsSprite.empty()) bg->SetSpritePath(_freeRewardedAdsSprite);
    if (auto* label = _textFree.Get()) {
        if (auto* rt = label->gameObject()->GetComponent<Platform::UI::RectTransform>()) {
            // Anchors at opposite corners with zero offsets stretch the label over its whole
            // parent, so centred text sits in the middle of it.
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetOffsetMin({0, 0});
            rt->SetOffsetMax({0, 0});
        }
        label->alignment = Platform::UI::TextAlignment::Center;
        label->fontSizeMin = 45;
    }
}

}  // namespace Game::UI
