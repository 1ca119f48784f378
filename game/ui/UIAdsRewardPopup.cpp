/*
 * Runs one bonus offer from showing to close callback. OnShowing takes the parameter and SetUp
 * fills the labels, pictures and button rows for its kind; a click then leads to Grant, either
 * after a rewarded video or against gems. The parameter and the two result flags belong to a
 * single showing: they are set before Hide, and OnHiding reports the flags to the caller and drops
 * the parameter. Since the popup object is cached and shown again, each showing has to reset what
 * an earlier one may have left behind.
 */
#include "game/ui/UIAdsRewardPopup.h"

#include <array>
#include <exception>

#include "game/core/config/FirebaseManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/TextLabel.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/places/entities/UtilityController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/ToiletController.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/services/AdsManager.h"
#include "game/services/OfferwallClient.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/TextSpriteHelper.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/text/Format.h"

namespace Game::UI {

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Game::Services::AdsType;
using Orl::OrlItem;
using Orl::OrlItemType;

REGISTER_COMPONENT(UIAdsRewardPopup);

namespace {

// The level seam must be wired before this is called, as it is dereferenced unchecked. The manager
// it returns can still be null when no level is in play, so callers test the result.
Game::GameManager* LevelManager() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

// An unset or expired handle is skipped, so a layout that lacks an object still works with the
// rest of the popup.
void SetActive(const Platform::Handle<Platform::GameObject>& h, bool shown) {
    if (auto* go = h.Get()) go->SetActive(shown);
}

void SetText(const Platform::Handle<Platform::UI::Text>& h, const std::string& text) {
    if (auto* t = h.Get()) t->SetText(text);
}

// "mm:ss" of a buff's seconds.
std::string MinutesSeconds(int seconds) {
    // Hours are folded into the minutes and days are dropped: 600 seconds read "10:00", 180 read
    // "03:00", and 3700 (1 h 1 min 40 s) read "61:40".
    const auto [days, hours, minutes, secs] = Orl::OrlUtil::HandleTime(seconds);
    (void)days;
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(hours * 60 + minutes) + ":" + two(secs);
}

std::string Term(const std::string& key, LocalizationCategory category = LocalizationCategory::NONE) {
    return TextLocalizer::GetString(key, category);
}

// Takes the single argument that is filled into the localized text, such as the multiplier 3 of
// the carry buff. The array lives until the call returns, which is as long as GetString needs it
// for its result.
std::string Term(const std::string& key, Platform::FormatArg arg) {
    const std::array<Platform::FormatArg, 1> args{arg};
    return TextLocalizer::GetString(key, LocalizationCategory::NONE, args);
}

// Names what the gems were spent on when OnClickBtnGem subtracts the price. Kinds without a case
// of their own, the live event's item among them, share the default sink, so a new bonus kind is
// booked there until it gets a case.
Orl::ResourceSink GemSink(BonusViewType type) {
    switch (type) {
        case BonusViewType::BonusCash:
            return Orl::ResourceSink::SkipAdsCash;
        case BonusViewType::BuffSpeed:
            return Orl::ResourceSink::SkipAdsBuff;
        case BonusViewType::RefillToilet:
            return Orl::ResourceSink::SkipAdsRefillToiletPaper;
        case BonusViewType::RefillSauna:
            return Orl::ResourceSink::SkipAdsRefillSaunaCoal;
        case BonusViewType::VIPCustomer:
            return Orl::ResourceSink::SkipAdsVipCustomer;
        case BonusViewType::RefillTea:
            return Orl::ResourceSink::SkipAdsRefillTea;
        case BonusViewType::BuffCarry:
            return Orl::ResourceSink::SkipAdsBuffCarry;
        case BonusViewType::BuffSpeedStaff:
            return Orl::ResourceSink::SkipAdsBuffSpeedStaff;
        case BonusViewType::CollectAllCoins:
            return Orl::ResourceSink::SkipAdsCollectAllCoins;
        case BonusViewType::WakeAllClient:
            return Orl::ResourceSink::SkipAdsWakeAllClient;
        case BonusViewType::WakeAllStaff:
            return Orl::ResourceSink::SkipAdsWakeAllStaff;
        default:
            return Orl::ResourceSink::LiveOpsSkipAdsItem2;
    }
}

// Any missing link on the way from manager to player to view counts as no mount, so the callers
// need no checks of their own.
Orl::Config::MountType PlayerMount(Game::GameManager* gm) {
    auto* player = gm ? gm->Player.get() : nullptr;
    auto* view = player ? player->View() : nullptr;
    return view ? view->mountType : Orl::Config::MountType::None;
}

// Only the ad placement depends on this: a speed buff is reported as Item_Unicorn while riding one
// and as Item_Movespd otherwise.
bool RidingUnicorn(Game::GameManager* gm) {
    return PlayerMount(gm) == Orl::Config::MountType::Unicorn;
}

// Validity is asked first so that Instance is called only when a manager exists; callers treat
// null as no live event.
Game::LiveOps::LiveOpsManager* LiveOps() {
    return Game::LiveOps::LiveOpsManager::IsInstanceValid() ? Game::LiveOps::LiveOpsManager::Instance()
                                                            : nullptr;
}

// The cached popup shows each kind's own picture; a picture that does not come hides only the
// image, so no earlier kind's picture is left on it.
void SetPicture(const Platform::Handle<Platform::UI::Image>& h, const std::string& path) {
    auto* image = h.Get();
    if (!image) return;
    // The sprite stays null for an empty path, a path the resource check refuses or a failed load,
    // and all three end in the same hidden image. A later call that does find its picture shows
    // the image again.
    std::shared_ptr<const Platform::UI::Sprite> sprite;
    if (!path.empty() && Platform::Resources::IsSafeResourcePath(path))
        sprite = Platform::UI::Sprite::Load(Orl::OrlUtil::LoadIconSprite(path));
    if (sprite) image->SetSprite(sprite);
    image->gameObject()->SetActive(sprite != nullptr);
}

}  // namespace

// SetUp shows this price and OnClickBtnGem charges it. The information row also writes its amounts
// as literals in SetUp ("6" and "3"), so a change here has to be made there too.
int UIAdsRewardPopup::GemPrice(BonusViewType type) {
    return type == BonusViewType::BuffSpeed || type == BonusViewType::BuffSpeedStaff ? 6 : 3;
}

// The origin matters only to the three refills and the mount only to BuffSpeed: a toilet refill
// opened from the game screen gives RefillUI_Toilet, the same refill from elsewhere Refill_Toilet.
// An empty result makes OnClickRwAds do nothing.
std::optional<AdsType> UIAdsRewardPopup::Placement(BonusViewType type, bool fromUI, bool ridingUnicorn) {
    switch (type) {
        case BonusViewType::BonusCash:
            return AdsType::Bonus_Cash;
        case BonusViewType::BuffSpeed:
            return ridingUnicorn ? AdsType::Item_Unicorn : AdsType::Item_Movespd;
        case BonusViewType::RefillToilet:
            return fromUI ? AdsType::RefillUI_Toilet : AdsType::Refill_Toilet;
        case BonusViewType::RefillSauna:
            return fromUI ? AdsType::RefillUI_Sauna : AdsType::Refill_Sauna;
        case BonusViewType::VIPCustomer:
            return AdsType::VIP_Client;
        case BonusViewType::RefillTea:
            return fromUI ? AdsType::RefillUI_TeaRoom : AdsType::Refill_TeaRoom;
        case BonusViewType::BuffCarry:
            return AdsType::Item_Carry;
        case BonusViewType::BuffSpeedStaff:
            return AdsType::Staff_Movespd;
        case BonusViewType::CollectAllCoins:
            return AdsType::Collect_Coin;
        case BonusViewType::WakeAllClient:
            return AdsType::Awake_Client;
        case BonusViewType::WakeAllStaff:
            return AdsType::Awake_Staff;
        case BonusViewType::BonusLiveOpsItem1:
            return AdsType::Bonus_Poison;
        default:
            return std::nullopt;
    }
}

// The base popup's fields are visited first. The strings are the names the visitor sees,
// independent of the members, so renaming a member does not rename its field.
void UIAdsRewardPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("contentRTrans", contentRTrans)
        .Field("contentHeightNormal", contentHeightNormal)
        .Field("contentHeightButtonWithInfo", contentHeightButtonWithInfo)
        .Field("_rewardText", _rewardText)
        .Field("_timeTxt", _timeTxt)
        .Field("_gemText", _gemText)
        .Field("_btnGem", _btnGem)
        .Field("_btnTime", _btnTime)
        .Field("_imgChemical", _imgChemical)
        .Field("_imgIcon", _imgIcon)
        .Field("_buttonTgl", _buttonTgl)
        .Field("_buttonWithInfoTgl", _buttonWithInfoTgl)
        .Field("_gemWithInfoAmountText", _gemWithInfoAmountText)
        .Field("_gemInfoText", _gemInfoText)
        .Field("_adsInfoText", _adsInfoText)
        .Field("_gemInfoIconImage", _gemInfoIconImage)
        .Field("_adsInfoIconImage", _adsInfoIconImage)
        .Field("_refillToiletSprite", _refillToiletSprite)
        .Field("_refillSaunaSprite", _refillSaunaSprite)
        .Field("_refillTeaSprite", _refillTeaSprite)
        .Field("_vipCustomerSprite", _vipCustomerSprite)
        .Field("_buffCarrySprite", _buffCarrySprite)
        .Field("_buffSpeedStaffSprite", _buffSpeedStaffSprite)
        .Field("_collectAllCoinSprite", _collectAllCoinSprite)
        .Field("_wakeStaffSprite", _wakeStaffSprite)
        .Field("_wakeClientSprite", _wakeClientSprite)
        .Field("_iconClock", _iconClock)
        .Field("_offerWall", _offerWall)
        .Field("_btnRwAds", _btnRwAds)
        .Field("_btnGemButton", _btnGemButton)
        .Field("_btnRwAdsInfo", _btnRwAdsInfo)
        .Field("_btnGemInfo", _btnGemInfo)
        .Field("_btnOfferWall", _btnOfferWall)
        .Field("_btnClose", _btnClose);
}

// Listeners are added here and not in OnShowing, because each showing of the cached popup would
// otherwise add another one and a single click would act several times.
void UIAdsRewardPopup::OnInit() {
    UIPopupOrl::OnInit();
    // The listeners hold a handle and resolve it at the click, so a click that arrives after the
    // popup is gone does nothing.
    Platform::Handle<UIAdsRewardPopup> self(this);
    // Connects one button to one member function and skips a button the layout lacks. Each way of
    // taking the bonus is bound twice, once for the plain row and once for the row with
    // information lines.
    auto bind = [&](const Platform::Handle<Platform::UI::Button>& button, void (UIAdsRewardPopup::*click)()) {
        if (auto* b = button.Get())
            b->onClick.AddListener([self, click] {
                if (auto* popup = self.Get()) (popup->*click)();
            });
    };
    bind(_btnRwAds, &UIAdsRewardPopup::OnClickRwAds);
    bind(_btnRwAdsInfo, &UIAdsRewardPopup::OnClickRwAds);
    bind(_btnGemButton, &UIAdsRewardPopup::OnClickBtnGem);
    bind(_btnGemInfo, &UIAdsRewardPopup::OnClickBtnGem);
    bind(_btnOfferWall, &UIAdsRewardPopup::OnClickOfferWall);
    // Closing declines the bonus.
    if (auto* b = _btnClose.Get())
        b->onClick.AddListener([self] {
            if (auto* popup = self.Get()) popup->Hide(false);
        });
}

void UIAdsRewardPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    // The cast gives null both for no parameter and for one of another type; only the second is
    // logged. Without a parameter the click handlers for the ad and the gems return at once and no
    // callback is reported on hiding.
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    // Cleared before the early return below, so that even a showing without an offer does not
    // start with the result of the previous one.
    _isUsedGem = false;
    _finishAds = false;
    if (!_param) {
        if (Parameter()) Game::Log::Error("[UIAdsRewardPopup] the parameter is not a UIAdsRewardPopup.Param");
        return;
    }
    // A failure while filling the popup is logged and goes no further. The parameter is already
    // set by then, so the buttons and the close callback still work on this offer.
    try {
        SetUp();
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[UIAdsRewardPopup] OnShowing exception: ") + e.what());
    }
}

// Only the height changes; the width is read back from the rectangle and kept.
void UIAdsRewardPopup::SetContentHeight(float height) {
    if (auto* rect = contentRTrans.Get()) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

// Exactly one of the two button rows is shown, as both calls derive from the same flag.
void UIAdsRewardPopup::ShowRows(bool withInfo) {
    SetActive(_buttonTgl, !withInfo);
    SetActive(_buttonWithInfoTgl, withInfo);
}

// Fills the popup in two passes: first the parts common to every kind, with the plain layout as
// the default, then the switch for what differs. It needs _param, which OnShowing has checked.
void UIAdsRewardPopup::SetUp() {
    auto* gm = LevelManager();
    const BonusViewType type = _param->BonusType;
    const int price = GemPrice(type);
    // Both price labels get their colour here, because which row is visible is decided only
    // further down.
    for (auto* label : {_gemText.Get(), _gemWithInfoAmountText.Get()}) {
        TextLabel priceLabel(label);
        Orl::OrlUtil::TogglePriceColorNotEnough(priceLabel, OrlItem(OrlItemType::Gem, price));
    }
    SetText(_gemText, std::to_string(price));
    // The gem button is only ever shown here: a player with no gems keeps what it had.
    if (gm && gm->IsEnoughResource(OrlItem(OrlItemType::Gem, 1))) SetActive(_btnGem, true);
    auto* liveOps = LiveOps();
    // A manager alone is not enough; the event must also be available for the currency picture to
    // show.
    const bool liveEvent = liveOps && liveOps->_isLiveOpsAvailable;
    // The event's currency picture comes with the event's assets; until then the template's.
    if (auto* chemical = _imgChemical.Get()) chemical->gameObject()->SetActive(liveEvent);
    // World 1 stands in when there is no manager or model, so the cash text and picture below
    // still have a valid number.
    const int world = gm && gm->Model ? gm->Model->Hotel : 1;
    // The plain layout is restored first, so a cash offer shown after a buff does not keep the
    // buff's taller content and information row. The buff cases then override it.
    SetContentHeight(contentHeightNormal);
    ShowRows(false);
    // The time label's object is for the carry buff alone; the speed buffs put their times in the
    // information lines instead.
    SetActive(_btnTime, type == BonusViewType::BuffCarry);
    switch (type) {
        case BonusViewType::BonusCash: {
            // The inline cash icon of the current world's text sprites.
            SetText(_rewardText, Platform::Format("+{0} {1}", Orl::OrlUtil::GetCashRwAdsAmount(),
                                                  TextSpriteHelper::GetCashIconString(world)));
            // This must follow SetText, since it replaces the coin tag inside the label's current
            // text with the world's own sheet, "Sprites/CashIcon2" for world 2. For a world
            // without a sheet the text stays as written and a warning is logged.
            TextSpriteHelper::AssignCashIcon(_rewardText.Get(), world);
            // The world number ends the path, so world 2 loads "Icon_UI_Coin_Bonus2"; a world
            // whose picture is missing shows none.
            SetPicture(_imgIcon, "Sprites/IconUI/Icon_UI_Coin_Bonus" + std::to_string(world));
            break;
        }
        case BonusViewType::BuffSpeed:
        case BonusViewType::BuffSpeedStaff:
            // The two speed buffs share the taller layout with a time beside each way of taking
            // the bonus, and differ only in text and picture.
            SetContentHeight(contentHeightButtonWithInfo);
            ShowRows(true);
            SetText(_gemWithInfoAmountText, "6");
            SetText(_gemInfoText, MinutesSeconds(600));
            SetText(_adsInfoText, MinutesSeconds(180));
            if (type == BonusViewType::BuffSpeed) {
                SetText(
                    _rewardText,
                    Platform::Format("{0}  +{1}%", Term("txtMoveSpd", LocalizationCategory::SkillTree), 50));
                // The picture is that of the player's present mount, chosen by the enumeration's
                // number. Renumbering MountType would therefore change which file is loaded.
                SetPicture(_imgIcon, "Sprites/IconMount/Icon_Mount_" +
                                         std::to_string(static_cast<int>(PlayerMount(gm))));
            } else {
                SetText(_rewardText, Term("txtBuffSpeedStaff", Platform::FormatArg(2)));
                SetPicture(_imgIcon, _buffSpeedStaffSprite.path);
            }
            // SetPicture also switches the two icons back on, which matters after a carry offer
            // has hidden them.
            SetPicture(_gemInfoIconImage, _iconClock.path);
            SetPicture(_adsInfoIconImage, _iconClock.path);
            break;
        case BonusViewType::BuffCarry:
            SetContentHeight(contentHeightButtonWithInfo);
            ShowRows(true);
            // One duration, "05:00", covers both ways of taking the carry buff. What differs is
            // the multiplier: 3 for gems and 2 for the ad, the same numbers Grant passes to
            // GetBuffedCarry, so both places must change together.
            SetText(_timeTxt, MinutesSeconds(300));
            SetText(_gemWithInfoAmountText, "3");
            SetText(_gemInfoText, Term("txtBuffCarryMultiplier", Platform::FormatArg(3)));
            SetText(_adsInfoText, Term("txtBuffCarryMultiplier", Platform::FormatArg(2)));
            // The lines hold multipliers here and not times, so the clocks beside them are hidden.
            for (auto* icon : {_gemInfoIconImage.Get(), _adsInfoIconImage.Get()})
                if (icon) icon->gameObject()->SetActive(false);
            SetText(_rewardText, Term("txtBuffCarry"));
            SetPicture(_imgIcon, _buffCarrySprite.path);
            break;
        case BonusViewType::RefillToilet:
            SetText(_rewardText, Term("txtRefillWC"));
            SetPicture(_imgIcon, _refillToiletSprite.path);
            break;
        case BonusViewType::RefillSauna:
            SetText(_rewardText, Term("txtRefillSauna"));
            SetPicture(_imgIcon, _refillSaunaSprite.path);
            break;
        case BonusViewType::RefillTea:
            SetText(_rewardText, Term("txtRefillTea"));
            SetPicture(_imgIcon, _refillTeaSprite.path);
            break;
        case BonusViewType::VIPCustomer:
            SetText(_rewardText, Term("txtVIPCustomer"));
            SetPicture(_imgIcon, _vipCustomerSprite.path);
            break;
        case BonusViewType::CollectAllCoins:
            SetText(_rewardText, Term("txtCollectCoins"));
            SetPicture(_imgIcon, _collectAllCoinSprite.path);
            break;
        case BonusViewType::WakeAllClient:
            SetText(_rewardText, Term("txtAwakeClient"));
            SetPicture(_imgIcon, _wakeClientSprite.path);
            break;
        case BonusViewType::WakeAllStaff:
            SetText(_rewardText, Term("txtAwakeStaff"));
            SetPicture(_imgIcon, _wakeStaffSprite.path);
            break;
        case BonusViewType::BonusLiveOpsItem1:
            // The event's own picture and text key come with its assets; until then its default key
            // and no picture.
            SetText(_rewardText, Term("txtBonusLiveOpsItem1", LocalizationCategory::LiveOps));
            SetPicture(_imgIcon, "");
            if (auto* chemical = _imgChemical.Get()) chemical->gameObject()->SetActive(false);
            break;
        // A kind without a case keeps the text and picture already on the popup.
        default:
            break;
    }
    // The flags start at false for this showing; only a completed ad or a gem payment sets them.
    _isUsedGem = false;
    _finishAds = false;
    // 999 is passed as the fallback for the configured threshold, which keeps the offer wall
    // hidden until progress reaches 998.
    const int unlock = Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(
        Brisko::Analytics::RemoteConfigKey::unlock_offerwall, 999);
    // A threshold of -1 skips the whole step and leaves the offer wall object as it was.
    if (unlock != -1) {
        const int progress = gm ? gm->Model->LoadProgress() : 0;
        // Progress is compared one ahead: with a threshold of 5, progress 4 gives 5 and shows the
        // offer wall, while progress 3 gives 4 and hides it.
        const bool offerwall = progress + 1 >= unlock;
        SetActive(_offerWall, offerwall);
        if (offerwall && Game::Services::OfferwallClient::IsInstanceValid())
            Game::Services::OfferwallClient::Instance()->InitOfferWall();
    }
}

// Ends the running use of every used cabin in the purchased places of one kind. Grant calls it
// only with the three refill kinds, and any kind other than toilet and sauna is taken as tea.
void UIAdsRewardPopup::Refill(BonusViewType type) {
    auto* gm = LevelManager();
    if (!gm) return;
    // The finished event fires while Duration still has its old value. SetChanged comes after the
    // write, so whatever reacts to it reads 0.
    auto finish = [](const std::vector<Game::Level::ItemToiletController*>& cabins) {
        for (auto* cabin : cabins) {
            cabin->FireItemFinished();
            cabin->Model().Duration = 0;
            cabin->Model().SetChanged();
        }
    };
    if (type == BonusViewType::RefillToilet) {
        // Empty entries and places not yet bought are passed over.
        for (auto* toilet : gm->Toilets)
            if (toilet && toilet->Model.IsPurchased) finish(toilet->GetUsedCabine());
        return;
    }
    // Saunas and tea rooms are held in lists of the same type, so one loop serves both.
    const auto& places = type == BonusViewType::RefillSauna ? gm->Saunas : gm->TeaRooms;
    for (auto* place : places)
        if (place && place->Model.IsPurchased) finish(place->GetUsedCabine());
}

// Both ways of paying end here, and byGems changes only the carry multiplier. It must run before
// Hide, because OnHiding clears _param and without it nothing is granted. VIPCustomer takes the
// default branch yet still earns the event's chemicals at the end.
void UIAdsRewardPopup::Grant(bool byGems) {
    auto* gm = LevelManager();
    if (!_param || !gm) return;
    const BonusViewType type = _param->BonusType;
    auto* player = gm->Player.get();
    switch (type) {
        case BonusViewType::BonusCash: {
            // The amount is asked for once and kept in the item, so the sum added and the sum
            // listed in the rewards popup are the same.
            OrlItem cash(OrlItemType::Cash, Orl::OrlUtil::GetCashRwAdsAmount(),
                         Orl::ResourceSource::AdsBonusCash, Orl::ResourceCategory::Boost, Orl::Booster::Coin);
            gm->AddAResource(&cash, cash.Source, cash.Category, cash.Booster);
            auto reward = std::make_shared<UIRewardPopup::Param>();
            reward->ListItems = {cash};
            Dask::UI::UIManager::ShowPopup("Rewards", reward);
            break;
        }
        case BonusViewType::BuffSpeed:
            if (player) player->GetBuffedSpeed();
            break;
        case BonusViewType::BuffCarry:
            if (player) player->GetBuffedCarry(byGems ? 3 : 2);
            break;
        // Without a utility in the level there is nothing to speed up and the call is skipped.
        case BonusViewType::BuffSpeedStaff:
            if (gm->Utility) gm->Utility->GetBuffedSpeedStaff();
            break;
        case BonusViewType::RefillToilet:
        case BonusViewType::RefillSauna:
        case BonusViewType::RefillTea:
            Refill(type);
            break;
        // This and the two wake-all kinds only raise an event on the game manager; the effect is
        // up to its listeners.
        case BonusViewType::CollectAllCoins:
            gm->FireCollectAllCashPiles();
            break;
        case BonusViewType::WakeAllClient:
            gm->FirePlayerTryWakeAllClient();
            break;
        case BonusViewType::WakeAllStaff:
            gm->FirePlayerTryWakeAllStaff();
            break;
        case BonusViewType::BonusLiveOpsItem1: {
            // Three units of the event's item are added, and the same item is then listed in the
            // rewards popup.
            OrlItem poison(OrlItemType::LiveOpsItem1, 3, Orl::ResourceSource::ShopCash,
                           Orl::ResourceCategory::Purchase, Orl::Booster::None);
            gm->AddAResource(&poison, poison.Source, poison.Category, poison.Booster);
            auto reward = std::make_shared<UIRewardPopup::Param>();
            reward->ListItems = {poison};
            Dask::UI::UIManager::ShowPopup("Rewards", reward);
            break;
        }
        default:
            break;
    }
    // The VIP guest is brought by the caller. The event's own item earns no chemicals.
    if (type != BonusViewType::BonusLiveOpsItem1)
        if (auto* liveOps = LiveOps()) liveOps->OnEventAddChemicals(10);
}

// The _finishAds test lets one showing pay out only once, whether an ad or gems came first.
void UIAdsRewardPopup::OnClickRwAds() {
    if (!_param || _finishAds) return;
    // The mount is looked up at the click, so mounting or dismounting since the popup opened still
    // counts.
    const auto placement = Placement(_param->BonusType, _param->FromUI, RidingUnicorn(LevelManager()));
    if (!placement) return;
    auto* ads =
        Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr;
    // With no video ready the player gets an alert and the popup stays open, so paying with gems
    // or declining remains possible.
    if (!ads || !ads->HasAdsRewardedVideo(*placement)) {
        Dask::UI::UIManager::ShowAlertMessage(Term("txtAdsUnavailable"), Dask::UI::AlertType::Error);
        return;
    }
    // The video ends at some later time, when the popup may be gone or showing another offer. The
    // handle covers the first case, and the captured parameter, compared with the current one,
    // covers the second.
    Platform::Handle<UIAdsRewardPopup> self(this);
    const auto param = _param;
    ads->WatchRewardedVideo(*placement, [self, param] {
        auto* popup = self.Get();
        // A reward for an earlier showing is not paid into this one.
        if (!popup || popup->_param != param || popup->_finishAds) return;
        // Order matters: Grant still needs _param, and both flags must be set before Hide so that
        // OnHiding reports true for taken and false for gems.
        popup->Grant(false);
        popup->_isUsedGem = false;
        popup->_finishAds = true;
        popup->Hide(false);
    });
}

void UIAdsRewardPopup::OnClickBtnGem() {
    if (!_param || _finishAds) return;
    auto* gm = LevelManager();
    if (!gm) return;
    // The price is taken from the kind at the click: 6 gems for a speed buff, 3 for a refill.
    const OrlItem price(OrlItemType::Gem, GemPrice(_param->BonusType));
    if (!gm->IsEnoughResource(price)) {
        Dask::UI::UIManager::ShowAlertMessage(Term("txtNotEnoughCurrency"), Dask::UI::AlertType::Error);
        // To the shop's gem page, back here with the same offer when it closes. This popup hides
        // (reporting a decline) only when the shop did open; without a shop it stays.
        auto shop = std::make_shared<Game::Shop::UIShopPopup::Param>();
        shop->openShopItem = Game::Shop::ShopItem::Gem;
        // The parameter is copied into the callback because Hide leads to OnHiding, which empties
        // _param. The caller's close callback can therefore run twice for one parameter: first as
        // a decline when the shop opens, then with the outcome of the renewed offer.
        shop->OnCloseCallBack = [param = _param] { Dask::UI::UIManager::ShowPopup("AdsRewards", param); };
        if (Dask::UI::UIManager::ShowPopup("Shop", shop))
            Hide(false);
        else
            Game::Log::Info("[UIAdsRewardPopup] no shop to buy gems in; the offer stays open");
        return;
    }
    // Reached only with enough gems. Grant and GemSink both read _param, so the flags and Hide
    // come last; OnHiding then reports the bonus as taken and paid for with gems.
    Grant(true);
    gm->SubtractAResource(price, GemSink(_param->BonusType), Orl::ResourceCategory::Boost);
    _isUsedGem = true;
    _finishAds = true;
    Hide(false);
}

// Leaves the offer open and its flags untouched, so the bonus can still be taken afterwards.
void UIAdsRewardPopup::OnClickOfferWall() {
    if (Game::Services::OfferwallClient::IsInstanceValid())
        Game::Services::OfferwallClient::Instance()->ShowOfferWall();
}

// Every way of closing passes through here. The parameter is moved out before the callback runs,
// so a callback that opens this popup again does not have its new offer cleared by this step.
void UIAdsRewardPopup::OnHiding() {
    // Read once per showing: a second hide of the same showing reports nothing again.
    if (auto param = std::exchange(_param, nullptr); param && param->OnCloseCallback)
        param->OnCloseCallback(_finishAds, _isUsedGem);
    UIPopupOrl::OnHiding();
}

}  // namespace Game::UI
