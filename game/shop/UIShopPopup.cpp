/*
 * Runs the shop screen: it reads the shop table, the current offer and the player's model and
 * spreads them over the sections. OnShowing does the full sequence of filling, refreshing deals,
 * scrolling to the requested section and starting the tutorial, while Setup alone is repeated
 * after a purchase, a taken deal or a switch of purchase type. The entries hold their own prices
 * and purchases and call back into Setup through their popup. Sections are found by key in
 * _dictRectTrans, whose order also decides the scroll position.
 */
#include "game/shop/UIShopPopup.h"

#include <fmt/format.h>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/GamePlayHudView.h"
#include "game/hud/NoticeManager.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/shop/OfferController.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/UIDailyDealsItem.h"
#include "game/shop/UIShopItem.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/utils/DateUtils.h"
#include "kit/utils/MathUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIShopPopup);

using Brisko::Analytics::RemoteConfigKey;
using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Orl::Config::ConfigShopRecord;
using Orl::Config::PackageType;
using Orl::Config::PowerType;

namespace {

// Ids of records in the shop table. Setup shows nothing new if the no-ads record or the chosen
// premium record is missing there.
constexpr int kNoAdsId = 28;
constexpr int kPremiumId = 32;
constexpr int kPremiumAltId = 61;

Game::GameManager* Level() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

ShopIAPController* Shop() {
    return ShopIAPController::IsInstanceValid() ? ShopIAPController::Instance() : nullptr;
}

bool SkipRewardedAds() {
    return Brisko::Analytics::FirebaseManager::Instance().GetBoolConfig(RemoteConfigKey::skip_rewarded_ads,
                                                                        false);
}

// Copies the pointers only; the records remain those of the table. A type without a list gives an
// empty one.
std::vector<ConfigShopRecord*> ListOf(PowerType type) {
    const auto* list = Orl::Config::ConfigManager::ConfigShop.GetListByType(type);
    return list ? *list : std::vector<ConfigShopRecord*>{};
}

void SetActive(const Platform::Handle<Platform::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

template <class F>
void ForEachChild(Platform::GameObject* parent, F&& f) {
    if (!parent) return;
    auto* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) f(i, t->GetChild(i)->gameObject());
}

UIShopItem* ItemOf(const Platform::Handle<Platform::GameObject>& object) {
    auto* o = object.Get();
    return o ? o->GetComponent<UIShopItem>() : nullptr;
}

// Child i of a container shows the i-th record; children without a record hide.
void FillContainer(Platform::GameObject* container, const std::vector<ConfigShopRecord*>& records) {
    // The child is activated before its item is set up, because that set-up may hide it again for
    // an owned pack. With 4 children and 3 records, child 3 hides; with 5 records, the fifth is
    // not shown.
    ForEachChild(container, [&](int i, Platform::GameObject* child) {
        const bool has = i < static_cast<int>(records.size());
        child->SetActive(has);
        if (!has) return;
        if (auto* item = child->GetComponent<UIShopItem>())
            item->Setup(records[static_cast<size_t>(i)], nullptr);
    });
}

}  // namespace

void UIShopPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_scrollRect", _scrollRect)
        .Field("_content", _content)
        .Field("_listRectTrans", _listRectTrans)
        .Field("_listCashContainer", _listCashContainer)
        .Field("_gemContainer", _gemContainer)
        .Field("_poisonContainer", _poisonContainer)
        .Field("_dailyOfferContainer", _dailyOfferContainer)
        .Field("_noAdsItem", _noAdsItem)
        .Field("_premiumPackItem", _premiumPackItem)
        .Field("_offerContainer", _offerContainer)
        .Field("_txtTimer", _txtTimer)
        .Field("_txtTimerDaily", _txtTimerDaily)
        .Field("_txtPremiumPackDescription", _txtPremiumPackDescription)
        .Field("_txtWalletGem", _txtWalletGem)
        .Field("_txtWalletCash", _txtWalletCash)
        .Field("_topBarController", _topBarController)
        .Field("_offerWallRect", _offerWallRect)
        .Field("_tutBlockScreen", _tutBlockScreen)
        .Field("_tutorialStages", _tutorialStages)
        .Field("_btnBack", _btnBack)
        .Field("_btnOfferWall", _btnOfferWall)
        .Field("_btnSwitchPurchaseType", _btnSwitchPurchaseType);
}

void UIShopPopup::OnInit() {
    UIPopupOrl::OnInit();
    _dictRectTrans.clear();
    for (const auto& pair : _listRectTrans) {
        // The first rect of a key wins and later duplicates are dropped. List order is kept,
        // because ScrollToElement adds up the heights of the sections that stand before its
        // target.
        const bool known = std::any_of(_dictRectTrans.begin(), _dictRectTrans.end(),
                                       [&](const auto& e) { return e.first == pair.key; });
        if (!known) _dictRectTrans.emplace_back(pair.key, pair.val);
    }
    Platform::Handle<UIShopPopup> self(this);
    auto bind = [&](const Platform::Handle<Platform::UI::Button>& button, void (UIShopPopup::*click)()) {
        if (auto* b = button.Get())
            b->onClick.AddListener([self, click] {
                if (auto* popup = self.Get()) (popup->*click)();
            });
    };
    bind(_btnBack, &UIShopPopup::OnBackButtonClick);
    bind(_btnOfferWall, &UIShopPopup::OnClickOfferWall);
    bind(_btnSwitchPurchaseType, &UIShopPopup::OnClickSwitchPurchaseType);
    // Each deal takes itself; once paid (at once, or when its ad ends) the shop rebuilds so the
    // wallet and the other deals follow.
    auto bindDeal = [&](Platform::GameObject* holder) {
        auto* deal = holder ? holder->GetComponent<UIDailyDealsItem>() : nullptr;
        auto* button = holder ? holder->GetComponent<Platform::UI::Button>() : nullptr;
        if (!deal || !button) return;
        deal->onTaken = [self] {
            if (auto* popup = self.Get()) popup->Setup();
        };
        button->onClick.AddListener([deal = Platform::Handle<UIDailyDealsItem>(deal)] {
            if (auto* d = deal.Get()) d->OnButtonClick();
        });
    };
    ForEachChild(_dailyOfferContainer.Get(), [&](int, Platform::GameObject* child) { bindDeal(child); });
    // The tutorial stage has a deal of its own in its placeholder, so it needs the same wiring as
    // the entries of the container.
    for (auto& stage : _tutorialStages)
        if (stage.name == PopupTutName::UseDailyShopOffer) bindDeal(stage.placeHolder.Get());
}

void UIShopPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    // Marks this showing for ShowTutorialLater. It is raised before the parameter check, so even a
    // showing without one outdates a tutorial still waiting from the last.
    ++_showing;
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    if (!_param) {
        Game::Log::Error("[UIShopPopup] param is null");
        return;
    }
    // Setup goes first because it chooses the cash container that SetUpDeals fills again.
    // Scrolling follows the filling, as it depends on the height of the content.
    Setup();
    SetUpDeals();
    SetupTopUI();
    SetUpDailyShopOffer();
    ScrollToElement();
    ScrollToElement();
    ShowTutorial();
}

void UIShopPopup::OnHiding() {
    if (_param && _param->OnCloseCallBack) {
        // Taken first: a callback that opens the shop again must not run twice.
        auto callback = std::exchange(_param->OnCloseCallBack, nullptr);
        callback();
    }
    StopCoroutine(_countDownTimer);
    StopCoroutine(_countDownDaily);
    if (auto* notices =
            Game::UI::NoticeManager::IsInstanceValid() ? Game::UI::NoticeManager::Instance() : nullptr)
        notices->TriggerEvent(Game::UI::Notice::ShopRefreshCash, 0);
    UIPopupOrl::OnHiding();
}

void UIShopPopup::Setup() {
    const auto cash = ListOf(PowerType::Cash);
    const auto gems = ListOf(PowerType::Gem);
    const auto items = ListOf(PowerType::LiveOpsItem1);
    auto& table = Orl::Config::ConfigManager::ConfigShop;
    const ConfigShopRecord* noAds = table.GetById(kNoAdsId);
    const ConfigShopRecord* premium = table.GetById(SkipRewardedAds() ? kPremiumAltId : kPremiumId);
    const auto* offers = OfferController::Instance();
    const ConfigShopRecord* offer = offers ? offers->GetCurrentOfferPack() : nullptr;
    // Leaves before any entry is touched, so with an incomplete table the popup keeps what it
    // showed last.
    if (cash.empty() || gems.empty() || !noAds || !premium) return;

    SetupPack(noAds, premium, offer);

    auto* gm = Level();
    const int world = gm && gm->Model ? gm->Model->Hotel : 1;
    // The parent of each container is what gets hidden. All go off first, then the one for the
    // current world comes back on.
    for (auto& container : _listCashContainer)
        if (auto* c = container.Get(); c && c->transform()->parent())
            c->transform()->parent()->gameObject()->SetActive(false);
    // Worlds count from 1: Hotel 3 takes container 2, and 0 or less takes container 0. A world
    // beyond the list gives an empty handle and leaves the cash section hidden.
    const size_t index = static_cast<size_t>(std::max(world - 1, 0));
    _cashContainer = index < _listCashContainer.size() ? _listCashContainer[index]
                                                       : Platform::Handle<Platform::GameObject>();
    if (auto* c = _cashContainer.Get()) {
        if (auto* parent = c->transform()->parent()) parent->gameObject()->SetActive(true);
        FillContainer(c, cash);
    }

    const bool eventRuns = Game::LiveOps::LiveOpsManager::IsInstanceValid() &&
                           Game::LiveOps::LiveOpsManager::Instance()->IsLiveOpsAvailable();
    for (const auto& [key, rect] : _dictRectTrans)
        if (key == ShopItem::Poison)
            if (auto* r = rect.Get()) r->gameObject()->SetActive(eventRuns);
    if (eventRuns) FillContainer(_poisonContainer.Get(), items);

    FillContainer(_gemContainer.Get(), gems);

    ForEachChild(_dailyOfferContainer.Get(), [&](int i, Platform::GameObject* child) {
        child->SetActive(true);
        if (auto* deal = child->GetComponent<UIDailyDealsItem>()) deal->Setup(i);
        if (i != 0) return;
        // The tutorial's copy gets index 0 as well, so it presents the same deal as the first
        // entry.
        for (auto& stage : _tutorialStages)
            if (stage.name == PopupTutName::UseDailyShopOffer)
                if (auto* holder = stage.placeHolder.Get())
                    if (auto* deal = holder->GetComponent<UIDailyDealsItem>()) deal->Setup(0);
    });

    if (auto* wall = _offerWallRect.Get()) {
        const int unlock = Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(
            RemoteConfigKey::unlock_offerwall, 999);
        // -1 leaves the wall in whatever state it has. Otherwise an unlock value of 10 shows it
        // from a progress of 9, and 8 hides it.
        if (unlock != -1) {
            const int progress = gm && gm->Model ? gm->Model->LoadProgress() : 0;
            wall->SetActive(progress + 1 >= unlock);
        }
    }
    if (auto* t = _txtWalletGem.Get(); t && gm && gm->Model)
        t->SetText(::Utilities::MathUtil::NiceCash(gm->Model->Gem));
    if (auto* t = _txtWalletCash.Get(); t && gm && gm->Model)
        t->SetText(::Utilities::MathUtil::NiceCash(gm->Model->MoorvaleCash()));
}

void UIShopPopup::SetupPack(const ConfigShopRecord* noAds, const ConfigShopRecord* premium,
                            const ConfigShopRecord* offer) {
    auto* noAdsItem = ItemOf(_noAdsItem);
    auto* premiumItem = ItemOf(_premiumPackItem);
    // An earlier set-up may have hidden these as owned, and UIShopItem does not show itself again,
    // so both start visible and are tested afresh.
    SetActive(_noAdsItem, true);
    SetActive(_premiumPackItem, true);
    // UIShopItem takes non-const records but only reads them, which this cast relies on: the
    // table's records are shared.
    auto mut = [](const ConfigShopRecord* r) { return const_cast<ConfigShopRecord*>(r); };
    if (noAdsItem) noAdsItem->Setup(mut(noAds), nullptr);
    if (premiumItem) premiumItem->Setup(mut(premium), nullptr);
    auto describe = [this](const char* key) {
        if (auto* t = _txtPremiumPackDescription.Get())
            t->SetText(TextLocalizer::GetString(key, LocalizationCategory::Shop));
    };
    describe("txtRemoveAds");
    // The offer belongs to one pack at most. That entry is set up a second time with the
    // discounted record, which replaces the plain set-up above; the other one keeps its full price
    // and no badge.
    if (offer && offer->PackType == PackageType::PremiumPack) {
        if (premiumItem) premiumItem->Setup(mut(premium), mut(offer));
        describe(SkipRewardedAds() ? "txtRemoveTotalAds" : "txtRemoveAds");
    } else if (offer && offer->PackType == PackageType::NoAdsPack) {
        if (noAdsItem) noAdsItem->Setup(mut(noAds), mut(offer));
    }
    // The description belongs to the premium entry: it goes when the entry does.
    if (auto* t = _txtPremiumPackDescription.Get(); t && _premiumPackItem.Get())
        t->gameObject()->SetActive(_premiumPackItem.Get()->activeSelf());
    // Must follow the item set-ups, since the title depends on which entries they left active.
    if (auto* o = _offerContainer.Get())
        if (auto* container = o->GetComponent<UIShopItemContainer>()) container->Setup();
}

void UIShopPopup::SetUpDeals() {
    // Refreshed before the fill because each entry asks the controller for its cash amount while
    // it is set up.
    if (auto* shop = Shop()) shop->RefreshDeal();
    FillContainer(_cashContainer.Get(), ListOf(PowerType::Cash));
}

void UIShopPopup::SetupTopUI() {
    auto* gm = Level();
    if (!gm || !gm->Model) return;
    if (auto* bar = _topBarController.Get()) bar->SetModel(gm->Model);
    gm->Model->SetChanged();
}

void UIShopPopup::SetUpDailyShopOffer() {
    auto* gm = Level();
    const bool unlocked = gm && gm->CheckUnlockDailyShopOfferCondition();
    for (const auto& [key, rect] : _dictRectTrans)
        if (key == ShopItem::Free)
            if (auto* r = rect.Get()) r->gameObject()->SetActive(unlocked);
    if (!unlocked) return;
    auto* shop = Shop();
    // The entries are filled again only if the refresh reports true; otherwise they keep what
    // Setup gave them.
    if (shop && shop->RefreshDailyShopOffer())
        ForEachChild(_dailyOfferContainer.Get(), [](int i, Platform::GameObject* child) {
            child->SetActive(true);
            if (auto* deal = child->GetComponent<UIDailyDealsItem>()) deal->Setup(i);
        });
    // Reached on each showing and at each day change, so the earlier countdown is stopped first to
    // keep a single one writing the label.
    StopCoroutine(_countDownDaily);
    _countDownDaily = StartCoroutine(CountDown24Hours());
}

Platform::Async::Routine UIShopPopup::CountDown24Hours() {
    while (true) {
        const int64_t now = Dask::Utils::DateUtils::UtcSecondNow();
        // Seconds to the next UTC midnight, from 86400 down to 1 and never 0; the double modulo
        // keeps that range for a negative clock too. At 23:59:59 this is 1, so the wait below
        // carries past midnight and the deals are refreshed for the new day.
        const int64_t left = 86400 - ((now % 86400) + 86400) % 86400;
        const auto [days, hours, minutes, seconds] = Orl::OrlUtil::HandleTime(left);
        (void)days;
        if (auto* t = _txtTimerDaily.Get())
            t->SetText(fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds));
        co_await Platform::Async::WaitForSecondsRealtime(1.0f);
        if (left <= 1) {
            SetUpDailyShopOffer();
            co_return;
        }
    }
}

float UIShopPopup::ScrollPositionFor(float heightsBefore, float contentHeight) {
    if (contentHeight <= 0) return 1;
    // 1 is the top of the list and 0 the bottom. With 500 of height before the target and a
    // content of 3000 this gives 1 - 900 / 3000 = 0.7. Large sums go below 0, so the caller
    // clamps.
    return 1 - heightsBefore * 1.8f / contentHeight;
}

void UIShopPopup::ScrollToElement() {
    if (!_param) return;
    auto* shop = Shop();
    auto* gm = Level();
    // A request for the free section turns into one for the no-ads section while the free one is
    // locked or its offer has been taken once. The change is stored in the parameter.
    if (_param->openShopItem == ShopItem::Free &&
        (!(gm && gm->CheckUnlockDailyShopOfferCondition()) || (shop && shop->UserGetDailyShopOfferOnce())))
        _param->openShopItem = ShopItem::NoAds;
    float sum = 0;
    // Stops at the target without counting it. A key that is not in the list adds up every
    // section, and so scrolls towards the end.
    for (const auto& [key, rect] : _dictRectTrans) {
        if (key == _param->openShopItem) break;
        if (auto* r = rect.Get()) sum += r->rect().height;
    }
    auto* scroll = _scrollRect.Get();
    auto* content = _content.Get();
    if (!scroll || !content) return;
    scroll->SetVerticalNormalizedPosition(
        std::clamp(ScrollPositionFor(sum, content->rect().height), 0.0f, 1.0f));
}

void UIShopPopup::ShowTutorial() {
    HideTutStages(_tutorialStages, _tutBlockScreen.Get());
    if (!_param) return;
    Platform::Async::Forget(ShowTutorialLater(Platform::Handle<UIShopPopup>(this), _showing));
}

// Static and given a handle, because the popup may be gone when the delay ends. The number ties it
// to one showing: if showing 1 is still waiting when the popup opens again as 2, it returns and
// leaves the stage to the second task.
Platform::Async::Task<void> UIShopPopup::ShowTutorialLater(Platform::Handle<UIShopPopup> self, int showing) {
    co_await Platform::Async::Delay(500);
    auto* popup = self.Get();
    if (!popup || popup->_showing != showing || !popup->_param) co_return;
    ShowTutStage(popup->_tutorialStages, popup->_tutBlockScreen.Get(), popup->_param->TutStage);
}

void UIShopPopup::HideTutorial() {
    if (_param) SetActive(_tutBlockScreen, false);
}

void UIShopPopup::OnClickOfferWall() {
    Game::Log::Info("[UIShopPopup] the offerwall has no provider on this platform");
}

bool UIShopPopup::SetPurchaseType(Game::Shop::PurchaseType type) {
    _purchaseType = type;
    return true;
}

void UIShopPopup::OnClickSwitchPurchaseType() {
    const auto other = _purchaseType == PurchaseType::IAP ? PurchaseType::QUOR : PurchaseType::IAP;
    // Setup is what carries the new type to the entries: each reads PurchaseType from its popup
    // when it picks the token or the price group.
    if (SetPurchaseType(other)) Setup();
}

void UIShopPopup::OnBackButtonClick() {
    Hide(false);
}

}  // namespace Game::Shop
