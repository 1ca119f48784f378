/*
 * Shows the level-up reward and pays it through Grant, whichever way the player chooses. Each
 * valid showing first saves the base reward as a pending record; Grant takes the amounts from that
 * record, clears it and adds the items. _rewardGranted limits a showing to one grant, _awayInShop
 * makes OnHiding leave the reward unclaimed, and _showing lets a delayed task notice that its
 * showing is over. Claims call Grant before Hide, because hiding an unclaimed popup pays the base
 * reward. GrantPendingReward pays a record that no popup has claimed.
 */
#include "game/ui/UILevelUpPopup.h"

#include <exception>
#include <sstream>

#include "game/account/StoredValue.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/TextLabel.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/progression/PrestigeManager.h"
#include "game/services/AdsManager.h"
#include "game/services/NativeAdSlotsManager.h"
#include "game/shop/UIShopPopup.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/audio/AudioManager.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Game::UI {

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Orl::OrlItem;
using Orl::OrlItemType;

REGISTER_COMPONENT(UILevelUpPopup);

namespace {

Game::GameManager* LevelManager() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

void SetText(const Platform::Handle<Platform::UI::Text>& label, int value) {
    if (auto* t = label.Get()) t->SetText(std::to_string(value));
}

// A picture that does not come hides only its own icon; one that does shows it again, so a
// popup kept between showings never carries an earlier level's missing icon.
void SetIcon(Platform::UI::Image* image, const std::string& path) {
    if (!image) return;
    std::shared_ptr<const Platform::UI::Sprite> sprite;
    if (Platform::Resources::IsSafeResourcePath(path))
        sprite = Platform::UI::Sprite::Load(Orl::OrlUtil::LoadIconSprite(path));
    if (sprite) image->SetSprite(sprite);
    image->gameObject()->SetActive(sprite != nullptr);
}

Game::Services::NativeAdSlotsManager* NativeAds() {
    return Game::Services::NativeAdSlotsManager::IsInstanceValid()
               ? Game::Services::NativeAdSlotsManager::Instance()
               : nullptr;
}

void StorePending(const std::string& text) {
    Game::Account::StoredValue<std::string> pending(UILevelUpPopup::kPendingRewardKey, "");
    pending.SetValue(text);
}

}  // namespace

const std::string UILevelUpPopup::kPendingRewardKey = "LevelUpPendingReward";

std::optional<UILevelUpPopup::PendingReward> UILevelUpPopup::LoadPendingReward() {
    Game::Account::StoredValue<std::string> stored(kPendingRewardKey, "");
    stored.Load();
    if (stored.Value().empty()) return std::nullopt;
    // "world_cash_clover"
    std::istringstream in(stored.Value());
    // "2_500_10" reads as world 2, 500 cash and 10 clover. A missing part, another separator, a
    // number too large for int, a negative amount or a world below 1 fails the test below.
    PendingReward r;
    char sep1 = 0, sep2 = 0;
    if (!(in >> r.world >> sep1 >> r.cash >> sep2 >> r.clover) || sep1 != '_' || sep2 != '_' || r.world < 1 ||
        r.cash < 0 || r.clover < 0) {
        Game::Log::Error("[UILevelUpPopup] the saved pending level-up reward \"" + stored.Value() +
                         "\" is not a reward; it is dropped");
        // Clearing the bad record keeps the same error from being logged again at the next load.
        StorePending("");
        return std::nullopt;
    }
    return r;
}

// Returns true only when something was granted. Without a model it leaves the record in place, so
// a later call can still pay it.
bool UILevelUpPopup::GrantPendingReward(Game::GameManager& gm) {
    auto pending = LoadPendingReward();
    if (!pending || !gm.Model) return false;
    // Cleared first: whatever happens below, it is granted at most once.
    StorePending("");
    auto& m = *gm.Model;
    // The reward belongs to the world in play, so it can go through the game manager like other
    // resources, tagged as a level-up reward.
    if (pending->world == m.Hotel) {
        std::vector<OrlItem> items = {
            OrlItem(OrlItemType::Cash, pending->cash, Orl::ResourceSource::Levelup,
                    Orl::ResourceCategory::Reward, Orl::Booster::None),
            OrlItem(OrlItemType::Clover, pending->clover, Orl::ResourceSource::Levelup,
                    Orl::ResourceCategory::Reward, Orl::Booster::None)};
        gm.AddListResources(items);
    } else {
        // The cash belongs to the world that levelled up, not to the one now in play.
        int32_t& wallet = m.MoorvaleCashBySceneIndex(pending->world);
        wallet = Game::Domain::GameModel::SaturatingAdd(wallet, pending->cash);
        m.Clover = Game::Domain::GameModel::SaturatingAdd(m.Clover, pending->clover);
        m.Save();
        m.SetChanged();
    }
    Game::Log::Info("[UILevelUpPopup] granted the level-up reward left open at the last quit: " +
                    std::to_string(pending->cash) + " cash, " + std::to_string(pending->clover) + " clover");
    return true;
}

void UILevelUpPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_lvlText", _lvlText)
        .Field("_cashRewardText", _cashRewardText)
        .Field("_gemText", _gemText)
        .Field("_cloverRewardText", _cloverRewardText)
        .Field("_btnNoThanks", _btnNoThanks)
        .Field("_effectFirework", _effectFirework)
        .Field("_btnGem", _btnGem)
        .Field("_imgIconMount", _imgIconMount)
        .Field("_imgIconCoin", _imgIconCoin)
        .Field("_adHolder", _adHolder)
        .Field("_btnRwAds", _btnRwAds)
        .Field("_btnGemButton", _btnGemButton)
        .Field("_btnNoThanksButton", _btnNoThanksButton);
}

void UILevelUpPopup::OnInit() {
    UIPopupOrl::OnInit();
    Platform::Handle<UILevelUpPopup> self(this);
    auto bind = [&](const Platform::Handle<Platform::UI::Button>& button, void (UILevelUpPopup::*click)()) {
        // Listeners hold a handle and not the bare pointer: a click that arrives after the popup
        // is destroyed resolves to null and is ignored.
        if (auto* b = button.Get())
            b->onClick.AddListener([self, click] {
                if (auto* popup = self.Get()) (popup->*click)();
            });
    };
    bind(_btnRwAds, &UILevelUpPopup::OnClickRwAds);
    bind(_btnGemButton, &UILevelUpPopup::OnClickBtnGem);
    bind(_btnNoThanksButton, &UILevelUpPopup::OnClickNoThanks);
}

void UILevelUpPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    // The new number makes a ShowNoThanksLater task from an earlier showing give up when it wakes.
    ++_showing;
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    // Both flags are reset because the same popup object can be shown again, also on the way back
    // from the shop.
    _rewardGranted = false;
    _awayInShop = false;
    auto* gm = LevelManager();
    if (!gm || !gm->Model || !_param) {
        Game::Log::Error(std::string("[UILevelUpPopup] OnShowing null: gameManager=") +
                         (gm ? "True" : "False") + ", param=" + (_param ? "True" : "False"));
        // Nothing to grant for this showing.
        _rewardGranted = true;
        Hide(false);
        return;
    }
    // Kept in the save while the popup is open: the save at quit may run before the popup hears
    // of the quit.
    StorePending(std::to_string(gm->Model->Hotel) + "_" +
                 std::to_string(Orl::OrlUtil::GetCashLevelUpAmount()) + "_" +
                 std::to_string(Orl::OrlUtil::GetCloverLevelUpAmount()));
    // Only presentation follows. The flags and the pending record are already in place, so an
    // exception here is logged and the reward can still be claimed.
    try {
        // A cached popup sets the gem button for each showing: a player who spent their gems
        // since does not keep an earlier showing's button.
        if (auto* button = _btnGem.Get())
            button->SetActive(gm->IsEnoughResource(OrlItem(OrlItemType::Gem, 1)));
        // The button above appears from 1 gem although the price is 3: a player with 1 or 2 gems
        // sees it, and the click leads to the shop.
        if (auto* label = _gemText.Get()) {
            TextLabel price(label);
            Orl::OrlUtil::TogglePriceColorNotEnough(price, OrlItem(OrlItemType::Gem, GemPrice));
        }
        LoadIcons();
        // The level as the player counts it, across the world's prestige resets.
        if (const auto* prestige = Game::Progression::PrestigeManager::Instance())
            SetText(_lvlText, prestige->GetPrestigeLevel(gm->Model->Hotel));
        SetText(_gemText, GemPrice);
        SetText(_cashRewardText, Orl::OrlUtil::GetCashLevelUpAmount());
        SetText(_cloverRewardText, Orl::OrlUtil::GetCloverLevelUpAmount());
        if (auto* firework = _effectFirework.Get()) {
            // Switched off and on again so that an effect left active by an earlier showing is
            // enabled afresh.
            firework->SetActive(false);
            firework->SetActive(true);
        }
        if (Game::Audio::AudioManager::IsInstanceValid())
            Game::Audio::AudioManager::Instance()->PlaySFX("sfx_level_up");
        if (auto* decline = _btnNoThanks.Get()) {
            // Hidden at first; the task started below brings it back after its delay.
            decline->SetActive(false);
            Platform::Async::Forget(ShowNoThanksLater(Platform::Handle<UILevelUpPopup>(this), _showing));
        }
        ShowNativeAdSlot();
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[UILevelUpPopup] OnShowing exception: ") + e.what());
    }
}

// Waits 1.5 seconds before offering the decline button. It is static and takes the handle and the
// number by value, so the popup may be destroyed during the wait. If it was started for showing 3
// and _showing is 4 by then, it changes nothing.
Platform::Async::Task<void> UILevelUpPopup::ShowNoThanksLater(Platform::Handle<UILevelUpPopup> self,
                                                              int showing) {
    co_await Platform::Async::Delay(1500);
    auto* popup = self.Get();
    // A later showing runs its own wait.
    if (!popup || popup->_showing != showing) co_return;
    if (auto* decline = popup->_btnNoThanks.Get()) decline->SetActive(true);
}

// Shows the native ad holder from a configured level on. With a gate of 5, level 4 hides the
// holder and level 5 shows and registers it. If the holder, the ads manager or the model is
// missing, the holder keeps its current state. OnHiding undoes the registration.
void UILevelUpPopup::ShowNativeAdSlot() {
    auto* holder = _adHolder.Get();
    auto* nativeAds = NativeAds();
    auto* gm = LevelManager();
    if (!holder || !nativeAds || !gm || !gm->Model) return;
    const int gate = Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(
        Brisko::Analytics::RemoteConfigKey::unlock_pubscale_level_up,
        Orl::OrlDefine::Unlock_Pubscale_Level_Up);
    // -1 switches the slot off: the holder keeps its template visibility.
    if (gate == -1) return;
    const bool shown = gm->Model->LoadLvl() >= gate;
    holder->SetActive(shown);
    if (!shown) return;
    nativeAds->AddActiveAds(holder);
    nativeAds->ShowAds(true, true);
}

void UILevelUpPopup::LoadIcons() {
    const int world = LevelManager() && LevelManager()->Model ? LevelManager()->Model->Hotel : 1;
    SetIcon(_imgIconCoin.Get(), "Sprites/IconUI/Icon_UI_Coin_Top" + std::to_string(world));
    // The picture number is one below the level passed in: level 7 loads Icon_Mount_6.
    if (_param)
        SetIcon(_imgIconMount.Get(), "Sprites/IconMount/Icon_Mount_" + std::to_string(_param->level - 1));
}

// The single payout for all choices. Without a game manager it returns before touching the flag or
// the record, so the reward stays pending.
void UILevelUpPopup::Grant(bool doubled) {
    auto* gm = LevelManager();
    if (!gm || _rewardGranted) return;
    // Set before the payout, so a second click or the OnHiding that follows cannot pay again.
    _rewardGranted = true;
    // Read before it is cleared. The saved amounts are preferred to fresh ones, so the player gets
    // what was saved when the popup opened.
    const auto pending = LoadPendingReward();
    StorePending("");
    const int cash = pending ? pending->cash : Orl::OrlUtil::GetCashLevelUpAmount();
    const int clover = pending ? pending->clover : Orl::OrlUtil::GetCloverLevelUpAmount();
    // Without the pending record a level start already granted the base reward: only the
    // doubled part is still owed.
    const int factor = (doubled ? 2 : 1) - (pending ? 0 : 1);
    if (factor <= 0) {
        Game::Log::Info("[UILevelUpPopup] the base reward was granted at the last start");
        return;
    }
    // The tags follow the choice and not the factor, so a doubled claim is booked as an ads bonus
    // for its whole amount.
    const auto source = doubled ? Orl::ResourceSource::AdsBonusReward : Orl::ResourceSource::Levelup;
    const auto category = doubled ? Orl::ResourceCategory::Boost : Orl::ResourceCategory::Reward;
    const auto booster = doubled ? Orl::Booster::Bonus : Orl::Booster::None;
    std::vector<OrlItem> items = {OrlItem(OrlItemType::Cash, cash * factor, source, category, booster),
                                  OrlItem(OrlItemType::Clover, clover * factor, source, category, booster)};
    // Must come before the list is moved into the Rewards popup's parameter, after which items no
    // longer holds the reward.
    gm->AddListResources(items);
    auto param = std::make_shared<UIRewardPopup::Param>();
    param->ListItems = std::move(items);
    Dask::UI::UIManager::ShowPopup("Rewards", param);
    // Also depends on the choice alone: 40 for a doubled claim even when the factor is 1. A claim
    // that stopped at factor 0 never gets here.
    if (auto* liveOps = Game::LiveOps::LiveOpsManager::IsInstanceValid()
                            ? Game::LiveOps::LiveOpsManager::Instance()
                            : nullptr)
        liveOps->OnEventAddChemicals(doubled ? 40 : 20);
}

void UILevelUpPopup::AddRwAds() {
    Grant(true);
}

void UILevelUpPopup::AddNormalRw() {
    Grant(false);
}

void UILevelUpPopup::OnClickRwAds() {
    if (_rewardGranted) return;
    auto* ads =
        Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr;
    // Without a ready ad the player only gets a message; the popup stays open and the other
    // choices still work.
    if (!ads || !ads->HasAdsRewardedVideo(Game::Services::AdsType::Bonus_Reward)) {
        Dask::UI::UIManager::ShowAlertMessage(
            TextLocalizer::GetString("txtAdsUnavailable", LocalizationCategory::NONE),
            Dask::UI::AlertType::Error);
        return;
    }
    Platform::Handle<UILevelUpPopup> self(this);
    // Nothing is granted until this callback runs. If the base reward was paid in the meantime,
    // Grant returns at its flag.
    ads->WatchRewardedVideo(Game::Services::AdsType::Bonus_Reward, [self] {
        if (auto* popup = self.Get()) {
            // Before Hide: the other way round, OnHiding would pay the base reward and the doubled
            // claim would be refused.
            popup->AddRwAds();
            popup->Hide(false);
        }
    });
}

void UILevelUpPopup::OnClickBtnGem() {
    // The flag is tested before any gems are taken, so a repeated click cannot spend another 3 for
    // a reward already paid.
    if (!_param || _rewardGranted) return;
    auto* gm = LevelManager();
    if (!gm) return;
    const OrlItem price(OrlItemType::Gem, GemPrice);
    if (gm->IsEnoughResource(price)) {
        gm->SubtractAResource(price, Orl::ResourceSink::SkipAdsReward, Orl::ResourceCategory::Boost);
        AddRwAds();
        Hide(false);
        return;
    }
    Dask::UI::UIManager::ShowAlertMessage(
        TextLocalizer::GetString("txtNotEnoughCurrency", LocalizationCategory::NONE),
        Dask::UI::AlertType::Error);
    // To the shop's gem page and back with the same level when it closes. The reward stays saved
    // as pending meanwhile, so a quit in the shop still grants it at the next start. Without a
    // shop the popup stays open with its reward unclaimed.
    auto shop = std::make_shared<Game::Shop::UIShopPopup::Param>();
    shop->openShopItem = Game::Shop::ShopItem::Gem;
    // The callback keeps its own share of the parameter, so the level survives however long the
    // shop stays open.
    shop->OnCloseCallBack = [param = _param] { Dask::UI::UIManager::ShowPopup("LevelUp", param); };
    if (!Dask::UI::UIManager::ShowPopup("Shop", shop)) {
        Game::Log::Info("[UILevelUpPopup] no shop to buy gems in; the popup stays open");
        return;
    }
    // Set only once the shop is really open, and before Hide, because OnHiding reads it. Set any
    // earlier, a failed shop would leave a later close without its base reward.
    _awayInShop = true;
    Hide(false);
}

// If the reward was already granted, Grant does nothing and the click merely closes the popup.
void UILevelUpPopup::OnClickNoThanks() {
    AddNormalRw();
    Hide(false);
}

void UILevelUpPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    if (auto* holder = _adHolder.Get())
        if (auto* nativeAds = NativeAds()) {
            nativeAds->HideAds();
            nativeAds->RemoveActiveAds(holder);
        }
    // Skipped when a button has already paid, when the showing had no parameter, and during a shop
    // trip, where the record must remain for the popup's return.
    if (!_rewardGranted && _param && !_awayInShop) {
        Game::Log::Info("[UILevelUpPopup] closed without a choice: granting the base reward");
        AddNormalRw();
    }
}

}  // namespace Game::UI
