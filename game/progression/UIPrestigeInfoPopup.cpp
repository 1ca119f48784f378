/*
 * Runs the card of a single world, whose number sits in the shared _param: showing fills the
 * labels, wires the buttons and subscribes to the idle-cash steps, and hiding unsubscribes.
 * Collecting by ad or by gems ends in HandleCollectIdleCash, which pays first and shows the reward
 * popup after. A prestige reset and travelling both end in ReloadInto, which saves the new current
 * world and reloads the level state. The longer sequences are coroutines; those that touch the
 * card after a wait reach it through a Handle, since it may have been destroyed meanwhile.
 */
#include "game/progression/UIPrestigeInfoPopup.h"

#include <algorithm>
#include <array>
#include <memory>

#include "game/account/PlayerDataManager.h"
#include "game/core/data/OrlItem.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/TextLabel.h"
#include "game/progression/UIPassiveUpgradeItem.h"
#include "game/progression/UIPrestigeLevelUpPopup.h"
#include "game/services/AdsManager.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/CustomUIManager.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "kit/widgets/UIGlobal.h"
#include "kit/widgets/UIGlobalDoJump.h"
#include "kit/widgets/UIItem.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransformUtility.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIPrestigeInfoPopup);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Orl::OrlItem;
using Orl::OrlItemType;

namespace {

// While it lives, cash icons (the reward popup's, the flying coins) show the card's world's coin
// rather than the current world's; it ends with the step that made it, even one cut short.
class CoinWorldScope {
public:
    explicit CoinWorldScope(int world) { Set(world); }
    // Puts back 0, not the value found at the start, so two scopes must not overlap: the first to
    // end would clear the coin for the other.
    ~CoinWorldScope() { Set(0); }
    // A copy's destructor would reset the coin while the first scope is still alive, hence no
    // copies.
    CoinWorldScope(const CoinWorldScope&) = delete;
    CoinWorldScope& operator=(const CoinWorldScope&) = delete;

private:
    // The step may end while the game quits (its reward popup still open), when Instance()
    // answers none: the registered manager is still there to be reset.
    static void Set(int world) {
        if (auto* ui = Game::UI::CustomUIManager::Registered()) ui->ForceCoinSpriteForWorld = world;
    }
};

// Answers a manager only when its Model is set too, so callers need a single null check before
// they use gm->Model.
Game::GameManager* Level() {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    return gm && gm->Model ? gm : nullptr;
}

// Null when no valid instance exists; callers take that as nothing to show or do, and CanReset as
// false.
PrestigeManager* Prestige() {
    return PrestigeManager::IsInstanceValid() ? PrestigeManager::Instance() : nullptr;
}

std::string Cash(int amount) {
    return Brisko::UI::UIItem::FormatQuantity(amount, true);
}

void SetText(const Platform::Handle<Platform::UI::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}

void SetInteractable(const Platform::Handle<Platform::UI::Button>& button, bool on) {
    if (auto* b = button.Get()) b->SetInteractable(on);
}

// Replaces whatever the button did before, since the card wires its buttons on each showing and
// listeners would otherwise pile up. The listener holds a Handle instead of a raw pointer, so a
// click that arrives after the card is gone does nothing. An unassigned button is skipped.
template <class F>
void OnClick(const Platform::Handle<Platform::UI::Button>& button, UIPrestigeInfoPopup* popup, F f) {
    auto* b = button.Get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self = Platform::Handle<UIPrestigeInfoPopup>(popup), f] {
        if (auto* p = self.Get()) f(*p);
    });
}

// Worlds have scenes 1 to N; the scene count also holds the start-up scene at 0.
bool HasScene(int world) {
    // With 4 scenes in the build, worlds 1 to 3 pass, and world 4 is logged as an error and
    // refused. Callers ask before they hide the card or show a reward.
    const int scenes = Platform::SceneManager::sceneCountInBuildSettings();
    if (world < scenes) return true;
    Game::Log::Error("OnSlotClick. Hotel Scene Index Not Exists: " + std::to_string(world));
    return false;
}

}  // namespace

// Visits the base popup's fields first, then the card's own handles by name. _param, _initialized
// and _idleTween are run-time state and are left out.
void UIPrestigeInfoPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_txtName", _txtName)
        .Field("_txtLevel", _txtLevel)
        .Field("_txtIdleCash", _txtIdleCash)
        .Field("_txtGemPrice", _txtGemPrice)
        .Field("_txtPerHour", _txtPerHour)
        .Field("_imgPerHourIcon", _imgPerHourIcon)
        .Field("_imgCoin1", _imgCoin1)
        .Field("_imgCoin2", _imgCoin2)
        .Field("_btnGem", _btnGem)
        .Field("_btnAds", _btnAds)
        .Field("_btnReset", _btnReset)
        .Field("_btnGo", _btnGo)
        .Field("_btnClose", _btnClose)
        .Field("_starArea", _starArea)
        .Field("_slider", _slider)
        .Field("_stars", _stars)
        .Field("_upgradeContainer", _upgradeContainer)
        .Field("_upgradeGroup", _upgradeGroup)
        .Field("_upgradeTemplate", _upgradeTemplate)
        .Field("_allBought", _allBought)
        .Field("_goMarker", _goMarker)
        .Field("_hereMarker", _hereMarker);
}

// Picks one of three segments by comparing the prestige level p with the world's level count L: up
// to L + 1, up to 2L + 1, and beyond. Progress inside a segment is linear, and full is set once
// its last level is reached.
UIPrestigeInfoPopup::SliderTarget UIPrestigeInfoPopup::SliderFor(int p, int L) {
    const auto clamp01 = [](float t) { return std::clamp(t, 0.0f, 1.0f); };
    // Without levels the divisions below would be by zero, so the bar rests at 0.07 with no star
    // to punch.
    if (L <= 0) return {0.07f, 0, false};
    if (p <= L + 1) {
        const float t = clamp01(static_cast<float>(p) / static_cast<float>(L + 1));
        const float value = 0.07f + 0.23f * t;
        return {value, 0, t >= 1.0f};
    }
    // With L = 10 this covers levels 12 to 21: level 16 gives t = 5/10 and a value of 0.4, level
    // 21 gives 0.6 and full, so star 1 punches.
    if (p <= 2 * L + 1) {
        const float t = clamp01(static_cast<float>(p - (L + 1)) / static_cast<float>(L));
        return {0.2f + 0.4f * t, 1, t >= 1.0f};
    }
    // With L = 10, level 26 gives t = 5/10 and 0.8, and level 31 gives 1.0 and full. Higher levels
    // are clamped to that same result, so the bar cannot pass its end.
    const float t = clamp01(static_cast<float>(p - (2 * L + 1)) / static_cast<float>(L));
    return {0.6f + 0.4f * t, 2, t >= 1.0f};
}

bool UIPrestigeInfoPopup::CanReset(int world) {
    auto* gm = Level();
    auto* prestige = Prestige();
    if (!gm || !prestige || prestige->IsMaxPrestigeResetTimes(world)) return false;
    // With a level count of 20 the saved level must be at least 21; level 20 itself is not enough.
    if (gm->Model->LoadLvlBySceneIndex(world) < PrestigeManager::LevelCount(gm->Config(), world) + 1)
        return false;
    // The elevator asked for is numbered world + 1, so for world 2 it is elevator 3 of world 2.
    const std::string elevator =
        Game::Domain::GameModel::GenerateEntityID(world, Orl::EntityType::Elevator, world + 1);
    return gm->Model->LoadPlaceIsPurchased(elevator);
}

// Fills the card for the world in the parameter. With a parameter of another type, or without one
// of the managers, it closes at once, before any button is wired or the idle step is subscribed
// to.
void UIPrestigeInfoPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    auto* gm = Level();
    auto* prestige = Prestige();
    if (!_param || !gm || !prestige) {
        Hide(false);
        return;
    }
    const int n = _param->HotelScreenIndex;
    for (const auto& h : gm->Config().Hotels)
        if (h.SceneIndex == n)
            SetText(_txtName, TextLocalizer::GetString(h.Label, LocalizationCategory::NONE));
    ShowIdleTextNow();
    CheckCanClaimIdleCash();
    SetText(_txtLevel, std::to_string(prestige->GetPrestigeLevel(n)));
    SetText(_txtGemPrice, std::to_string(kCollectGemPrice));
    if (auto* t = _txtGemPrice.Get())
        t->SetColor(gm->IsEnoughResource(OrlItem(OrlItemType::Gem, kCollectGemPrice))
                        ? Platform::Color::white()
                        : static_cast<Platform::Color>(Orl::OrlUtil::NotEnoughColor));
    const std::string coin = "Sprites/IconUI/Icon_UI_Coin_Top" + std::to_string(n);
    for (auto* img : {_imgCoin1.Get(), _imgCoin2.Get(), _imgPerHourIcon.Get()})
        if (img) img->SetSpritePath(coin);
    SetInteractable(_btnReset, CanReset(n));
    // Only the first showing starts the bar at 0; later ones let it run from where it last stood.
    if (!_initialized)
        if (auto* s = _slider.Get()) s->SetValueWithoutNotify(0);
    RefreshPrestigeSlider();
    RefreshIdleCashPerHour();
    RefreshPassiveUpgradeItems();
    // The card of the world being played shows the here marker and the card of another world the
    // go marker, so the two are never on together.
    const bool here = n == gm->Model->Hotel;
    if (auto* m = _hereMarker.Get()) m->SetActive(here);
    if (auto* m = _goMarker.Get()) m->SetActive(!here);
    OnClick(_btnAds, this, [](UIPrestigeInfoPopup& p) { p.OnClickRwAds(); });
    OnClick(_btnGem, this, [](UIPrestigeInfoPopup& p) { p.OnClickBtnGem(); });
    OnClick(_btnReset, this, [](UIPrestigeInfoPopup& p) { p.OnClickPrestigeUpgrade(); });
    OnClick(_btnGo, this, [](UIPrestigeInfoPopup& p) { p.OnGoClick(); });
    OnClick(_btnClose, this, [](UIPrestigeInfoPopup& p) { p.OnCloseClick(); });
    // Removing before adding keeps a single subscription when the card is shown again; a double
    // one would run OnIdleStep twice for each step.
    prestige->OnIncreaseIdleCash() -= {this, &UIPrestigeInfoPopup::OnIdleStep};
    prestige->OnIncreaseIdleCash() += {this, &UIPrestigeInfoPopup::OnIdleStep};
    _initialized = true;
}

// Goes through Registered() rather than Instance() for the same reason as CoinWorldScope: the
// subscription points at this card and has to be dropped even while the game quits.
void UIPrestigeInfoPopup::OnHiding() {
    if (auto* prestige = PrestigeManager::Registered())
        prestige->OnIncreaseIdleCash() -= {this, &UIPrestigeInfoPopup::OnIdleStep};
    UIPopupOrl::OnHiding();
}

void UIPrestigeInfoPopup::OnIdleStep() {
    UpdateIdleText();
    CheckCanClaimIdleCash();
}

// Falls back to a cap of 0 when the manager or the parameter is missing, so the text still has
// both halves.
std::string UIPrestigeInfoPopup::IdleCapText() const {
    auto* prestige = Prestige();
    return "/" + Cash(prestige && _param ? prestige->GetMaxIdleCash(_param->HotelScreenIndex) : 0);
}

// A count still running is killed first, since it would go on writing the label over the text set
// here.
void UIPrestigeInfoPopup::ShowIdleTextNow() {
    auto* gm = Level();
    if (_idleTween) _idleTween->Kill();
    _idleTween = nullptr;
    if (!gm || !_param) return;
    SetText(_txtIdleCash, Cash(gm->Model->GetIdleCash(_param->HotelScreenIndex)) + IdleCapText());
}

// Kills the count in progress before starting the next, as two would write the same label. The cap
// is passed as the suffix, so only the amount before the slash counts.
void UIPrestigeInfoPopup::UpdateIdleText() {
    auto* gm = Level();
    if (!gm || !_param || !_txtIdleCash.Get()) return;
    if (_idleTween) _idleTween->Kill();
    auto label = std::make_shared<Game::UI::TextLabel>(_txtIdleCash.Get());
    _idleTween = Orl::OrlUtil::UpdateTxtWithPrefixSuffix(gm->Model->GetIdleCash(_param->HotelScreenIndex),
                                                         label, "", IdleCapText(), 1.0f);
}

// Both collect buttons follow the stored amount: they go dead at 0 and come back with the first
// idle step that leaves some cash. The click handlers test the amount again.
void UIPrestigeInfoPopup::CheckCanClaimIdleCash() {
    auto* gm = Level();
    const bool any = gm && _param && gm->Model->GetIdleCash(_param->HotelScreenIndex) > 0;
    SetInteractable(_btnGem, any);
    SetInteractable(_btnAds, any);
}

void UIPrestigeInfoPopup::RefreshPrestigeSlider() {
    namespace Tw = Platform::Tweening;
    auto* gm = Level();
    auto* prestige = Prestige();
    if (!gm || !prestige || !_param) return;
    const int n = _param->HotelScreenIndex;
    const auto target =
        SliderFor(prestige->GetPrestigeLevel(n), PrestigeManager::LevelCount(gm->Config(), n));
    // A punch cut off midway leaves the star off its natural size, so the scale goes back to 1
    // before another may start.
    for (const auto& h : _stars)
        if (auto* star = h.Get()) {
            Tw::DOKill(star->transform());
            star->transform()->SetLocalScale({1, 1, 1});
        }
    if (auto* s = _slider.Get()) {
        Tw::DOKill(s);
        // The tween's getter and setter reach the slider through a Handle, because the tween can
        // outlive it. The setter moves the bar without raising its change event.
        const Platform::Handle<Platform::UI::Slider> slider(s);
        auto tween =
            Tw::TweenManager::Instance().To<float>([slider] { return slider ? slider.Get()->value() : 0.0f; },
                                                   [slider](const float& v) {
                                                       if (auto* x = slider.Get())
                                                           x->SetValueWithoutNotify(v);
                                                   },
                                                   target.value, 1.0f);
        tween->SetEase(Tw::Ease::OutQuad);
        tween->SetId(s->GetInstanceID());
        tween->SetTarget(s->GetInstanceID(), [slider] { return slider.IsAlive(); });
    }
    // A segment filled to its mark makes its star jump once the bar is nearly there.
    if (!target.full || target.star < 0 || target.star >= static_cast<int>(_stars.size())) return;
    // After 0.7 s the bar's one-second OutQuad tween has covered 1 - 0.3 * 0.3 = 91% of its way,
    // which is when the star starts.
    if (auto* star = _stars[static_cast<size_t>(target.star)].Get())
        if (auto punch = Tw::DOPunchScale(star->transform(), {0.15f, 0.15f, 0}, 1.0f, 6, 1))
            punch->SetDelay(0.7f);
}

// Pops the line in from zero scale with a slight overshoot. PlayBuyPassiveUpgrade shrinks the same
// line to zero beforehand, so the old tween is killed first: a shrink still running would fight
// the growth.
void UIPrestigeInfoPopup::RefreshIdleCashPerHour() {
    namespace Tw = Platform::Tweening;
    auto* prestige = Prestige();
    if (!prestige || !_param) return;
    const std::string amount = Cash(prestige->GetIdleCashPerHour(_param->HotelScreenIndex));
    const std::array<Platform::FormatArg, 1> args{amount};
    SetText(_txtPerHour,
            "+" + TextLocalizer::GetString("txtPlusPerHour", LocalizationCategory::Prestige, args));
    if (auto* t = _txtPerHour.Get()) {
        Tw::DOKill(t->transform());
        t->transform()->SetLocalScale({0, 0, 0});
        if (auto grow = Tw::DOScale(t->transform(), 1.0f, 0.5f)) grow->SetEase(Tw::Ease::OutBack);
    }
}

void UIPrestigeInfoPopup::RefreshPassiveUpgradeItems() {
    auto* prestige = Prestige();
    auto* container = _upgradeContainer.Get();
    if (!prestige || !_param || !container) return;
    // Walks from the last child down, since DestroyImmediate removes a child at once and would
    // shift the indices of those after it. The template is spared, because the rows below are
    // cloned from it.
    for (int i = container->childCount() - 1; i >= 0; --i)
        if (auto* child = container->GetChild(i); child && child->gameObject() != _upgradeTemplate.Get())
            Platform::Object::DestroyImmediate(child->gameObject());
    const auto list = prestige->GetUnboughtPassiveUpgradeList(_param->HotelScreenIndex);
    // An empty list turns the all-bought sign on and leaves the loop below with nothing to do.
    if (auto* all = _allBought.Get()) all->SetActive(list.empty());
    auto* tpl = _upgradeTemplate.Get();
    if (!tpl) return;
    for (size_t i = 0; i < list.size(); ++i) {
        auto* row = Platform::Object::Instantiate(tpl, container);
        // A clone copies the template's active state, so it is switched on explicitly and a hidden
        // template still gives visible rows.
        row->SetActive(true);
        if (auto* item = row->GetComponent<UIPassiveUpgradeItem>())
            item->Setup(_param->HotelScreenIndex, this, list[i], static_cast<int>(i));
    }
}

// Leads to the same collection as the gem button, without charging gems. The amount is tested
// before the ad and read afresh in HandleCollectIdleCash, so idle cash that came in during the ad
// is collected too.
void UIPrestigeInfoPopup::OnClickRwAds() {
    auto* gm = Level();
    if (!gm || !_param || gm->Model->GetIdleCash(_param->HotelScreenIndex) <= 0) return;
    auto* ads =
        Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr;
    if (!ads || !ads->HasAdsRewardedVideo(Game::Services::AdsType::Idle_Cash)) {
        Dask::UI::UIManager::ShowAlertMessage(
            TextLocalizer::GetString("txtAdsUnavailable", LocalizationCategory::NONE),
            Dask::UI::AlertType::Error);
        return;
    }
    // The ad may finish after the card is gone, so the callback finds it through a Handle.
    ads->WatchRewardedVideo(Game::Services::AdsType::Idle_Cash,
                            [self = Platform::Handle<UIPrestigeInfoPopup>(this)] {
                                if (auto* p = self.Get()) Platform::Async::Forget(p->HandleCollectIdleCash());
                            });
}

// Charges the gems and collects, or, when there are too few, warns and leads to the gem shop. The
// amount is tested first so that no gems are spent on an empty balance.
void UIPrestigeInfoPopup::OnClickBtnGem() {
    auto* gm = Level();
    if (!gm || !_param || gm->Model->GetIdleCash(_param->HotelScreenIndex) <= 0) return;
    const OrlItem gems(OrlItemType::Gem, kCollectGemPrice);
    if (gm->IsEnoughResource(gems)) {
        gm->SubtractAResource(gems, Orl::ResourceSink::SkipIdleCash, Orl::ResourceCategory::Reward);
        Platform::Async::Forget(HandleCollectIdleCash());
        return;
    }
    Dask::UI::UIManager::ShowAlertMessage(
        TextLocalizer::GetString("txtNotEnoughCurrency", LocalizationCategory::NONE),
        Dask::UI::AlertType::Error);
    // The gem shop, and back to this card when it closes.
    auto shop = std::make_shared<Game::Shop::UIShopPopup::Param>();
    shop->openShopItem = Game::Shop::ShopItem::Gem;
    // Captures the parameter and not the card, which is hidden just below; the shared pointer
    // keeps the world's number alive until the shop closes.
    shop->OnCloseCallBack = [param = _param] { Dask::UI::UIManager::ShowPopup("PrestigeInfo", param); };
    Dask::UI::UIManager::ShowPopup("Shop", shop);
    Hide(false);
}

// Moves the world's stored idle cash into its wallet, then shows it as a reward. The balance is
// cleared before the wait for the popup, so a second call during that wait finds 0 and returns,
// unless new cash has come in.
Platform::Async::Task<void> UIPrestigeInfoPopup::HandleCollectIdleCash() {
    auto* gm = Level();
    if (!gm || !_param) co_return;
    const int n = _param->HotelScreenIndex;
    const int amount = gm->Model->GetIdleCash(n);
    if (amount <= 0) co_return;
    const OrlItem cash(OrlItemType::Cash, amount, Orl::ResourceSource::IdleCash, Orl::ResourceCategory::Boost,
                       Orl::Booster::Coin);
    const bool paid = gm->AddCashBySceneIndex(n, &cash, Orl::ResourceSource::IdleCash,
                                              Orl::ResourceCategory::Boost, Orl::Booster::Coin);
    if (paid) gm->Model->SetIdleCash(n, 0);
    UpdateIdleText();
    CheckCanClaimIdleCash();
    // A payment refused keeps the idle cash where it was, and no reward is shown for it.
    if (!paid) {
        Game::Log::Warning("[UIPrestigeInfoPopup] Idle cash of world " + std::to_string(n) + " not paid");
        co_return;
    }
    auto reward = std::make_shared<Game::UI::UIRewardPopup::Param>();
    reward->ListItems = {cash};
    // For a world other than the current one, the popup is given the card's star area as its jump
    // target.
    if (n != gm->Model->Hotel) reward->CustomJumpToRTrans = _starArea;
    // Lives in the coroutine's frame, so the coin stays forced until the popup has been hidden.
    const CoinWorldScope coins(n);
    co_await Dask::UI::UIManager::ShowPopupWaitToHide("Rewards", reward);
}

// Only opens the confirmation. The reset itself comes back to this card, where
// UIPrestigeLevelUpPopup calls HandlePrestigeReset.
void UIPrestigeInfoPopup::OnClickPrestigeUpgrade() {
    if (!_param) return;
    auto param = std::make_shared<UIPrestigeLevelUpPopup::Param>();
    param->HotelScreenIndex = _param->HotelScreenIndex;
    Dask::UI::UIManager::ShowPopup("PrestigeLevelUp", param);
}

// Makes the world current and saves it before reloading the level state, so that the reload comes
// after the change. The parameter's callback runs first, while Model->Hotel still holds the old
// world.
void UIPrestigeInfoPopup::ReloadInto(int world) {
    auto* gm = Level();
    if (!gm) return;
    if (_param && _param->OnLoadMoorvale) _param->OnLoadMoorvale();
    gm->Model->Hotel = world;
    gm->Model->SetChanged();
    gm->Model->Save();
    if (auto* data = Game::Account::PlayerDataManager::Instance()) data->ReloadLevelState();
}

void UIPrestigeInfoPopup::OnGoClick() {
    if (!_param || !HasScene(_param->HotelScreenIndex)) return;
    Hide(false);
    const auto param = _param;
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine's frame, while captures would vanish with the temporary lambda during the wait.
    Platform::Async::Forget([](std::shared_ptr<Param> p,
                               Platform::Handle<UIPrestigeInfoPopup> self) -> Platform::Async::Task<void> {
        Dask::UI::UIInputBlockingPanel::Show(true);
        co_await Platform::Async::Delay(300);
        Dask::UI::UIInputBlockingPanel::Hide();
        if (auto* popup = self.Get()) popup->ReloadInto(p->HotelScreenIndex);
    }(param, Platform::Handle<UIPrestigeInfoPopup>(this)));
}

// Shows the reward, hides the card, and only then clears the world, pays and reloads. The row is
// read once at the start, before ResetPrestige can change which one comes next, so the amounts
// shown are the amounts paid.
Platform::Async::Task<void> UIPrestigeInfoPopup::HandlePrestigeReset() {
    auto* prestige = Prestige();
    if (!prestige || !_param) co_return;
    const int n = _param->HotelScreenIndex;
    const auto row = prestige->GetNextPrestigeReset(n);
    if (!row || !HasScene(n)) co_return;
    const Platform::Handle<UIPrestigeInfoPopup> self(this);
    auto reward = std::make_shared<Game::UI::UIRewardPopup::Param>();
    reward->ListItems = {OrlItem(OrlItemType::Cash, row->Coin), OrlItem(OrlItemType::Clover, row->Clover)};
    reward->CustomJumpToRTrans = _starArea;
    {
        // The inner block ends the scope together with the popup, so the coin is no longer forced
        // during the waits and the reset.
        const CoinWorldScope coins(n);
        co_await Dask::UI::UIManager::ShowPopupWaitToHide("Rewards", reward);
    }
    Dask::UI::UIInputBlockingPanel::Show(true);
    co_await Platform::Async::Delay(1400);
    if (auto* p = self.Get()) p->Hide(false);
    co_await Platform::Async::Delay(300);
    // The managers are looked up again, as they may have gone during the waits. Clearing and
    // paying do not depend on the card being alive; only the reload at the end does.
    auto* gm = Level();
    if (auto* manager = Prestige(); manager && gm) {
        manager->ResetPrestige(n);
        // Paid after the clear, so the cash lands in the emptied wallet.
        const OrlItem cash(OrlItemType::Cash, row->Coin);
        gm->AddCashBySceneIndex(n, &cash, Orl::ResourceSource::PrestigeUpgrade, Orl::ResourceCategory::Boost,
                                Orl::Booster::Coin);
        gm->AddAResource(OrlItem(OrlItemType::Clover, row->Clover), Orl::ResourceSource::PrestigeUpgrade,
                         Orl::ResourceCategory::Boost, Orl::Booster::Clover);
    }
    Dask::UI::UIInputBlockingPanel::Hide();
    if (auto* p = self.Get()) p->ReloadInto(n);
}

Platform::Vector2 UIPrestigeInfoPopup::ScreenPointOf(const Platform::Transform* t) const {
    return t ? Platform::UI::RectTransformUtility::WorldToScreenPoint(nullptr, t->position())
             : Platform::Vector2{0, 0};
}

// Plays a purchase for about a second with the input panel up: coins get 500 ms to fly, the rows
// fade and the per-hour line shrinks for another 500 ms, then both are rebuilt with the new
// figures. The start point comes by value, because RefreshPassiveUpgradeItems destroys the rows.
Platform::Async::Task<void> UIPrestigeInfoPopup::PlayBuyPassiveUpgrade(Platform::Vector3 from) {
    namespace Tw = Platform::Tweening;
    const Platform::Handle<UIPrestigeInfoPopup> self(this);
    Dask::UI::UIInputBlockingPanel::Show(false);
    // Held by pointer so that it can be ended after the first wait, ahead of the coroutine's own
    // end.
    auto coins = std::make_unique<CoinWorldScope>(_param ? _param->HotelScreenIndex : 0);
    // Coins fly from the row to the per-hour line they raise.
    auto* global = Brisko::UI::UIGlobal::IsInstanceValid() ? Brisko::UI::UIGlobal::Instance() : nullptr;
    auto* icon = _imgPerHourIcon.Get();
    if (auto* jump = global ? global->JumpComp() : nullptr; jump && icon)
        Platform::Async::Forget(jump->PlayAsync(
            icon->sprite(), 10, Platform::UI::RectTransformUtility::WorldToScreenPoint(nullptr, from),
            ScreenPointOf(icon->transform())));
    co_await Platform::Async::Delay(500);
    coins.reset();
    if (auto* p = self.Get()) {
        if (auto* group = p->_upgradeGroup.Get()) Tw::DOFade(group, 0, 0.5f);
        if (auto* t = p->_txtPerHour.Get())
            if (auto shrink = Tw::DOScale(t->transform(), 0.0f, 0.5f)) shrink->SetEase(Tw::Ease::InBack);
    }
    co_await Platform::Async::Delay(500);
    Dask::UI::UIInputBlockingPanel::Hide();
    if (auto* p = self.Get()) {
        if (auto* group = p->_upgradeGroup.Get()) {
            // The fade lasts as long as the wait, so its last step may still be due; without the
            // kill it could pull alpha back to 0 over the rebuilt rows.
            Tw::DOKill(group);
            group->alpha = 1;
        }
        p->RefreshIdleCashPerHour();
        p->RefreshPassiveUpgradeItems();
    }
}

}  // namespace Game::Progression
