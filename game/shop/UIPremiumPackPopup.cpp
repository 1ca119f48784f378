/*
 * Adapts the shared pack popup to the premium pack, which comes in two variants. One remote
 * setting picks both the full-price pack and the description, so the text matches the pack that
 * FullPriceId names.
 */
#include "game/shop/UIPremiumPackPopup.h"

#include "game/core/config/FirebaseManager.h"
#include "game/shop/ShopIAPController.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIPremiumPackPopup);

namespace {
// Falls back to false, which selects the standard pack, when the setting has no value.
bool SkipRewardedAds() {
    return Brisko::Analytics::FirebaseManager::Instance().GetBoolConfig(
        Brisko::Analytics::RemoteConfigKey::skip_rewarded_ads, false);
}
}  // namespace

void UIPremiumPackPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPackOfferPopup::VisitFields(v);
    v.Field("_txtDescription", _txtDescription);
}

int UIPremiumPackPopup::FullPriceId() const {
    return static_cast<int>(SkipRewardedAds() ? ShopItemId::PremiumPackAlt : ShopItemId::PremiumPack);
}

bool UIPremiumPackPopup::IsOwned() const {
    return ShopIAPController::IsInstanceValid() && ShopIAPController::Instance()->HasPurchasedPremiumPack();
}

// Called at the end of each completed SetUp, so the text is set again when a sale turns into the
// full-price offer.
void UIPremiumPackPopup::OnSetUpDone() {
    if (auto* t = _txtDescription.Get())
        t->SetText(Dask::Localization::TextLocalizer::GetString(
            SkipRewardedAds() ? "txtRemoveTotalAds" : "txtRemoveAds",
            Dask::Localization::LocalizationCategory::Shop));
}

}  // namespace Game::Shop
