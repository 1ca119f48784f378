/*
 * Binds one entry of the daily deal list to a widget and pays it out after a tap. Setup copies the
 * entry, works out its amount and draws it; OnButtonClick checks it and reaches TakeDeal either
 * directly or from the rewarded ad's callback. TakeDeal adds the item, raises the controller's
 * watch count and runs Setup again. The overlay, the ad marker and the tap check all read that
 * count, so the widget keeps no tally of its own.
 */
#include "game/shop/UIDailyDealsItem.h"

#include <cmath>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/NoticeManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIIcon.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/MathUtil.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIDailyDealsItem);

using Orl::OrlItem;
using Orl::OrlItemType;

namespace {

bool IsDealType(int id) {
    return id >= 1 && id <= 3;
}

void AdsUnavailable() {
    Dask::UI::UIManager::ShowAlertMessage(
        Dask::Localization::TextLocalizer::GetString("txtAdsUnavailable",
                                                     Dask::Localization::LocalizationCategory::NONE),
        Dask::UI::AlertType::Error);
}

ShopIAPController* Shop() {
    return ShopIAPController::IsInstanceValid() ? ShopIAPController::Instance() : nullptr;
}

}  // namespace

void UIDailyDealsItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_txtAmount", _txtAmount)
        .Field("_bgDisable", _bgDisable)
        .Field("_imgIcon", _imgIcon)
        .Field("_imgAds", _imgAds);
}

void UIDailyDealsItem::Setup(int index) {
    _index = index;
    const auto deals = ShopIAPController::DailyDeals();
    // An index outside the list binds an empty deal with Id 0, which draws no amount and which
    // OnButtonClick turns away.
    _configItem = index >= 0 && index < static_cast<int>(deals.size()) ? deals[static_cast<size_t>(index)]
                                                                       : Daily_Offer_Item{};
    _amount = 0;
    SetBgDisable(IsItemDisabled());
    std::string text;
    switch (_configItem.Id) {
        case 1: {
            double factor = 0;
            // A reward that is not a number leaves the factor at 0, so the amount is 0 and a tap
            // gives nothing.
            try {
                factor = std::stod(_configItem.Reward);
            } catch (const std::exception&) {
            }
            // The factor's whole part times the ad cash bonus, as the table reads it.
            _amount = static_cast<int>(std::trunc(factor)) * Orl::OrlUtil::GetCashRwAdsAmount();
            text = ::Utilities::MathUtil::NiceCash(_amount);
            break;
        }
        case 2:
        case 3:
            try {
                _amount = std::stoi(_configItem.Reward);
            } catch (const std::exception&) {
                _amount = 0;
            }
            text = _configItem.Reward;
            break;
        default:
            // A deal of an unknown kind shows nothing and gives nothing.
            break;
    }
    auto* shop = Shop();
    // The marker is off only for a clover deal not yet taken today, the same test by which
    // OnButtonClick skips the ad; the two must stay in step. Without a shop the marker stays on.
    _adMarker = !(_configItem.Id == 3 && shop && shop->GetDailyShopOfferWatchCount(3) == 0);
    if (auto* marker = _imgAds.Get()) marker->SetActive(_adMarker);
    if (auto* label = _txtAmount.Get()) label->SetText(text);
    // The picture of what the deal gives (cash of the world in play, gems or clover).
    const auto kind = ConvertPowerType(_configItem.Id);
    if (auto* icon = _imgIcon.Get(); icon && kind != OrlItemType::None) {
        auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
        // World 1 supplies the picture while no level model is loaded.
        const int world = gm && gm->Model ? gm->Model->Hotel : 1;
        if (auto path = Game::UI::UIIcon::PicturePath("", kind, world)) icon->SetSpritePath(*path);
    }
}

bool UIDailyDealsItem::IsItemDisabled() const {
    auto* shop = Shop();
    // Counts are kept per deal type, not per widget, so two entries with the same Id would share
    // one count. With a Count of 3, the deal is disabled once the count reads 3.
    return shop && shop->GetDailyShopOfferWatchCount(_configItem.Id) >= _configItem.Count;
}

void UIDailyDealsItem::SetBgDisable(bool disabled) {
    if (auto* bg = _bgDisable.Get()) bg->SetActive(disabled);
}

Orl::OrlItemType UIDailyDealsItem::ConvertPowerType(int type) {
    // The deal ids are used directly as OrlItemType values, so renumbering that enum would change
    // what a deal gives.
    return IsDealType(type) ? static_cast<OrlItemType>(type) : OrlItemType::None;
}

Game::Services::AdsType UIDailyDealsItem::GetAdsTypeFromType(int type) {
    // The ad types run opposite to the deal ids: deal 1 maps to 12, deal 2 to 11 and deal 3 to 10.
    if (IsDealType(type)) return static_cast<Game::Services::AdsType>(13 - type);
    Game::Log::Error("not found type");
    return Game::Services::AdsType::Unknown;
}

bool UIDailyDealsItem::AddResourceFromType(const OrlItem& item) {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    if (!gm) return false;
    Orl::ResourceSource source;
    Orl::Booster booster;
    switch (item.Type) {
        case OrlItemType::Cash:
            source = Orl::ResourceSource::FreeCash;
            booster = Orl::Booster::Coin;
            break;
        case OrlItemType::Gem:
            source = Orl::ResourceSource::FreeGem;
            booster = Orl::Booster::Gem;
            break;
        case OrlItemType::Clover:
            source = Orl::ResourceSource::FreeClover;
            booster = Orl::Booster::Clover;
            break;
        default:
            return false;
    }
    return gm->AddAResource(item, source, Orl::ResourceCategory::Boost, booster);
}

void UIDailyDealsItem::OnButtonClick() {
    // Runs before the shop and ad checks, so an entry with no usable reward never costs the player
    // an ad.
    if (!IsDealType(_configItem.Id) || _amount <= 0) {
        Game::Log::Error("[UIDailyDealsItem] deal " + std::to_string(_configItem.Id) +
                         " is not a deal: nothing given");
        return;
    }
    auto* shop = Shop();
    if (!shop || IsItemDisabled()) {
        AdsUnavailable();
        return;
    }
    // The day's first clover is free: no ad is shown, so none needs to be ready.
    if (_configItem.Id == 3 && shop->GetDailyShopOfferWatchCount(3) == 0) {
        TakeDeal();
        return;
    }
    auto* ads =
        Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr;
    const auto adType = GetAdsTypeFromType(_configItem.Id);
    if (!ads || !ads->HasAdsRewardedVideo(adType)) {
        AdsUnavailable();
        return;
    }
    // The ad ends long after this call returns, so the callback holds a handle, not the raw
    // pointer, and does nothing if the widget has gone by then.
    Platform::Handle<UIDailyDealsItem> self(this);
    ads->WatchRewardedVideo(adType, [self] {
        if (auto* item = self.Get()) item->TakeDeal();
    });
}

void UIDailyDealsItem::TakeDeal() {
    auto* shop = Shop();
    if (!shop) return;
    const OrlItem item(ConvertPowerType(_configItem.Id), _amount);
    // The count is raised only after the item was added, so a refused grant does not use up one of
    // the day's takes.
    if (!AddResourceFromType(item)) return;
    auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
    param->ListItems = {item};
    Dask::UI::UIManager::ShowPopup("Rewards", param);
    shop->IncrementDailyShopOfferWatchCount(_configItem.Id);
    if (auto* notices =
            Game::UI::NoticeManager::IsInstanceValid() ? Game::UI::NoticeManager::Instance() : nullptr)
        notices->TriggerEvent(Game::UI::Notice::ShopRefreshDaily, 0);
    // Redraws from the raised count: after the first free clover the count is 1, so the ad marker
    // appears, and the last take brings up the overlay.
    Setup(_index);
    if (onTaken) onTaken();
}

}  // namespace Game::Shop
