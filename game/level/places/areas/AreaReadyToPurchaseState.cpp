/*
 * Collects what an area costs until nothing is owed, then hands over to the bought state. The debt
 * is the model's remaining price plus the spots in ListInventoryArea that are still available.
 * Cash steps, deliveries, gems and ads reduce one or both, and CheckUnlockArea then tests whether
 * the debt is settled. OnUserTryUnlockUpdate recomputes the ad and gem offer from the debt, passes
 * it to the view and saves what is left, so it has to run before CheckUnlockArea, which clears
 * that record on purchase.
 */
#include "game/level/places/areas/AreaReadyToPurchaseState.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/core/config/OrlDefine.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/places/areas/AreaPurchasedState.h"
#include "game/level/places/entities/ItemAreaInventoryController.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "game/level/places/entities/PlacePurchase.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/services/AdsManager.h"
#include "game/services/GlobalEffectManager.h"
#include "game/shop/UIShopPopup.h"
#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/ZoUtils.h"

namespace Game::Level {

namespace {
using Game::Config::InventoryType;

// A share worked out in single precision and truncated, kept inside the int range whatever the
// configured factor.
int Share(float factor, int amount) {
    const double v = std::trunc(static_cast<double>(factor * static_cast<float>(amount)));
    // NaN fails both range comparisons below, and casting it to int would be undefined.
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

void Vibrate(Game::Services::VibrateType type) {
    if (auto* effects = Game::Services::GlobalEffectManager::Instance()) effects->VibrateHaptic(type);
}

void Alert(const char* term) {
    using Dask::Localization::LocalizationCategory;
    using Dask::Localization::TextLocalizer;
    Dask::UI::UIManager::ShowAlertMessage(TextLocalizer::GetString(term, LocalizationCategory::NONE),
                                          Dask::UI::AlertType::Error);
}
}  // namespace

AreaReadyToPurchaseState::AreaReadyToPurchaseState() : _alive(std::make_shared<bool>(true)) {}

bool AreaReadyToPurchaseState::HasRequirementList() const {
    return !_area->Area()->Config().ListInventoryAmount.empty();
}

// Cash and supply effects aim at the HUD when there is one, else at the buy spot, so an area
// without a view still has a target.
Platform::Vector3 AreaReadyToPurchaseState::HudPosition() const {
    if (auto* v = _area->View(); v && v->HudView()) return v->HudView()->transform()->position();
    return _area->ItemBuyUpdate()->GetPosition();
}

void AreaReadyToPurchaseState::RefreshHud() {
    if (auto* v = _area->View(); v && v->HudView()) v->HudView()->OnModelChanged(_area->Model);
}

// Opens the area for payment. The saved debt is restored before the spots are wired and the offer
// is worked out, because both depend on it. The unlock check comes last, since it may already
// leave this state and so needs the subscriptions in place for Dispose to undo.
void AreaReadyToPurchaseState::Initialize() {
    auto& model = _area->Model;
    model.IsLocked = false;
    model.SetChanged();
    if (auto* v = _area->View()) {
        if (auto* hud = v->HudView()) {
            _area->ShowHud(true);
            hud->ReadyToPuchase();
        }
        v->ShowUnlockButtons(true);
        v->HideUtil();
        v->HideFloors();
        v->HideHidingWalls();
        v->HidePermanentWalls();
    }
    _area->ItemBuyUpdate()->PLAYER_ON_ITEM() += {this, &AreaReadyToPurchaseState::PlayerOnItem};
    _gameManager->AddItem(_area->ItemBuyUpdate());
    // The full price, not the remainder: the purchase is reported with it at the end, even when
    // payment was spread over several sessions.
    _prevPrice = model.initPricePurchase;
    if (HasRequirementList() && _timer)
        _timer->HALF_SECOND_TICK() += {this, &AreaReadyToPurchaseState::OnHalfSecondTick};
    PlaceCamera::Show(_area->View(), model.PricePurchase, true, _gameView);
    // Rebuilds the list of spots, so it must run before the loop below subscribes to them.
    LoadRequirement(_area->ItemBuyUpdate()->Radius);
    for (auto& spot : _area->ListInventoryArea) {
        spot->ITEM_FINISHED() += {this, &AreaReadyToPurchaseState::OnDeliveredInventoryArea};
        spot->IsAvailable = true;
    }
    if (auto* v = _area->View()) {
        v->OnClickGemBtn() += {this, &AreaReadyToPurchaseState::RemoveAllRequirement};
        v->OnClickAdsBtn() += {this, &AreaReadyToPurchaseState::RemoveSomeRequirement};
    }
    CalculateRequirementsPerAdsWatch();
    OnUserTryUnlockUpdate();
    RefreshHud();
    // A saved payment may already be complete (quit on the very last step).
    CheckUnlockArea();
}

// Restores the debt from the saved parts: the price first, then one count per supply kind in
// configuration order. With a starting price of 1000 and 3 and 2 units wanted, a record of 400, 5,
// 1 gives a price of 400 and counts of 3 (clamped) and 1, so four spots. A count absent from the
// record reads as 0. With no record, or one whose price is out of range, the model's price stays
// as it is and the full counts are owed.
void AreaReadyToPurchaseState::LoadRequirement(float radius) {
    auto& model = _area->Model;
    const auto& wanted = _area->Area()->Config().ListInventoryAmount;
    std::vector<int> counts;
    for (const auto& kv : wanted) counts.push_back(kv.val);
    if (auto parts = PurchaseProgress::LoadParts(*_gameManager->Model, model.ID)) {
        if ((*parts)[0] >= 0 && (*parts)[0] <= model.initPricePurchase) {
            model.PricePurchase = (*parts)[0];
            for (size_t i = 0; i < counts.size(); ++i)
                counts[i] = i + 1 < parts->size() ? std::clamp((*parts)[i + 1], 0, wanted[i].val) : 0;
        } else {
            Game::Log::Warning("[AreaReadyToPurchaseState] PurchaseProgress" + model.ID +
                               " holds a price outside the area's; it is cleared");
            PurchaseProgress::Clear(*_gameManager->Model, model.ID);
        }
    }
    _area->ListInventoryArea.clear();
    ItemController* buySpot = _area->ItemBuyUpdate();
    for (size_t i = 0; i < counts.size(); ++i)
        for (int n = 0; n < counts[i]; ++n) {
            auto spot = std::make_unique<ItemAreaInventoryController>(buySpot->Transform(), radius,
                                                                      buySpot->Type, wanted[i].key);
            spot->Area = _area->Number;
            // Without a transform to follow, the supply spot copies the buy spot's fixed position.
            if (!buySpot->Transform()) spot->Position = buySpot->Position;
            _area->ListInventoryArea.push_back(std::move(spot));
        }
}

// Gives one count per configured kind, zeros included and in configuration order. The saved record
// and the offer match counts to kinds by index, so skipping a finished kind would shift the rest.
std::vector<int> AreaReadyToPurchaseState::RemainingCounts() const {
    std::vector<int> out;
    for (const auto& kv : _area->Area()->Config().ListInventoryAmount) {
        int n = 0;
        for (const auto& spot : _area->ListInventoryArea)
            if (spot->InventoryType == kv.key && spot->IsAvailable) ++n;
        out.push_back(n);
    }
    return out;
}

// Builds the table of ad stages, each a text of ads left followed by the amount of each kind. It
// starts from the full configured amounts, so it need not change as the player pays. With 3 ads,
// 10 units and an increment of 1, the stages are 3_10, 2_7, 1_4 and 0_0: the steps take 10/3 = 3,
// 7/2 = 3 and 4/1 = 4.
void AreaReadyToPurchaseState::CalculateRequirementsPerAdsWatch() {
    const auto& config = _area->Area()->Config();
    const int required = std::max(0, _area->Area()->RequiredAds);
    std::vector<int> amounts;
    for (const auto& kv : config.ListInventoryAmount) amounts.push_back(kv.val);
    auto stage = [&](int ads) {
        std::string text = std::to_string(ads);
        for (int a : amounts) text += "_" + std::to_string(a);
        return text;
    };
    _lstRequirementAds.clear();
    _lstRequirementAds.push_back(stage(required));
    for (int c = required; c >= 1; --c) {
        for (int& a : amounts) a -= Share(config.Increment, a / c);
        _lstRequirementAds.push_back(stage(c - 1));
    }
}

// Finds how many ads the debt is still worth and sets the reward of the next one. Stages are
// passed while at least one kind's amount covers what is left of it. With stages 3_10, 2_7, 1_4,
// 0_0 and 5 units left, the walk stops at 1_4 and gives 2 ads. If 500 cash is also owed and the
// increment is 1, the next ad pays 250 cash and 5/2 = 2 units, and settling with gems costs 2 * 3
// + 1 = 7.
int AreaReadyToPurchaseState::SetRewardsForWatchAds(const Requirements& remaining) {
    const float increment = _area->Area()->Config().Increment;
    const int kinds = static_cast<int>(_area->Area()->Config().ListInventoryAmount.size());
    int ads = _area->Area()->RequiredAds;
    for (const auto& text : _lstRequirementAds) {
        const std::vector<int> stage = ZoUtils::ParseStringToListInt(text, '_');
        if (stage.empty()) continue;
        bool reached = false;
        for (int k = 0; k < kinds; ++k) {
            const int amount = k + 1 < static_cast<int>(stage.size()) ? stage[k + 1] : 0;
            // Index 0 of both lists is not a supply (the ad count in one, the cash in the other),
            // hence the offset of one.
            const int left = k + 1 < static_cast<int>(remaining.size()) ? remaining[k + 1].second : 0;
            if (amount >= left) reached = true;
        }
        if (!reached) break;
        ads = stage[0];
    }
    const int price = _area->Model.PricePurchase;
    // Once the cash is paid, one ad fewer is asked. The floor of 1 on the next line also keeps the
    // divisions below from dividing by zero.
    int result = ads - (price <= 0 ? 1 : 0);
    result = std::max(result, 1);
    _gemCost = result * 3 + 1;
    _cashRewardAds = Share(increment, price / result);
    _dctInventoryRewardAds.clear();
    for (const auto& [kind, count] : remaining)
        _dctInventoryRewardAds.emplace_back(kind, Share(increment, count / result));
    return result;
}

// The cash goes in as the entry of kind None at the front, followed by the supplies. The saved
// parts use the same order, which LoadRequirement relies on when it reads them back.
void AreaReadyToPurchaseState::OnUserTryUnlockUpdate() {
    Requirements remaining{{InventoryType::None, _area->Model.PricePurchase}};
    const auto& wanted = _area->Area()->Config().ListInventoryAmount;
    const std::vector<int> counts = RemainingCounts();
    for (size_t i = 0; i < wanted.size(); ++i) remaining.emplace_back(wanted[i].key, counts[i]);
    const int ads = SetRewardsForWatchAds(remaining);
    if (auto* v = _area->View()) v->UpdateListItemUnlockArea(remaining, _dctInventoryRewardAds, ads);
    std::vector<int> parts{_area->Model.PricePurchase};
    parts.insert(parts.end(), counts.begin(), counts.end());
    PurchaseProgress::SaveParts(*_gameManager->Model, _area->Model.ID, parts);
}

void AreaReadyToPurchaseState::PlaySfxAndHaptic() {
    // The sound is held back after the first call, while the vibration comes with each one.
    if (!_isPlaySFX) {
        if (auto* audio = Game::Audio::AudioManager::Instance()) audio->PlaySFX("sfx_moneyfly");
        _isPlaySFX = true;
    }
    Vibrate(Game::Services::VibrateType::MoneyOut);
}

// Each call either takes one step of cash or, when the wallet is empty or the price is paid, turns
// to the supplies. The step leaves the wallet and the price together, and both are stored before
// the unlock check.
void AreaReadyToPurchaseState::PlayerOnItem(ItemController* spot) {
    if (_purchased) return;
    auto& model = _area->Model;
    int32_t& wallet = _gameManager->Model->MoorvaleCash();
    spot->RemainingPrice = model.PricePurchase;
    if (wallet >= 1 && model.PricePurchase >= 1) {
        const int amount = spot->GetAmount(wallet, model.PricePurchase);
        // After the first step, effects play only while the step is under about 27% (1/3.75) of
        // both price and wallet. With 1000 owed and 500 held, a step of 100 plays them (10 and 5),
        // but one of 150 does not (500/150 is 3.33).
        const bool bigStep = static_cast<float>(model.PricePurchase) / static_cast<float>(amount) > 3.75f &&
                             static_cast<float>(wallet) / static_cast<float>(amount) > 3.75f;
        if (!_isPlaySFX || bigStep) {
            PlaySfxAndHaptic();
            _gameManager->FireFlyToRemoveCash(HudPosition());
        }
        wallet = Game::Domain::GameModel::SaturatingAdd(wallet, -static_cast<int64_t>(amount));
        _gameManager->Model->SetChanged();
        _gameManager->Model->Save();
        model.PricePurchase -= amount;
        spot->RemainingPrice = model.PricePurchase;
        model.SetChanged();
        RefreshHud();
        OnUserTryUnlockUpdate();
        CheckUnlockArea();
        return;
    }
    // Nothing paid: every third call offers the carried supplies to the spots still owed.
    _counterInventory += 0.2f;
    // The counter reads 0.2, then 0.4, then 0.6, which passes and starts it over.
    if (_counterInventory < 0.5f) return;
    _counterInventory = 0;
    OnUserTryUnlockUpdate();
    if (HasRequirementList()) {
        // The panel asks only when the player carries nothing the area still needs.
        const auto& carried = _gameManager->Model->InventoryTypes;
        const bool carriesNeeded =
            std::any_of(_area->ListInventoryArea.begin(), _area->ListInventoryArea.end(), [&](const auto& s) {
                return s->IsAvailable &&
                       std::find(carried.begin(), carried.end(), s->InventoryType) != carried.end();
            });
        if (!carriesNeeded)
            if (auto* v = _area->View()) v->ShowUINotEnough();
    }
    // The pointers are borrowed, as the area keeps ownership. Spots already settled are in the
    // list too, told apart by IsAvailable.
    std::vector<ItemController*> spots;
    for (auto& s : _area->ListInventoryArea) spots.push_back(s.get());
    _gameManager->FirePlayerTryUnlockArea(spots, HudPosition());
}

void AreaReadyToPurchaseState::OnHalfSecondTick() {
    auto* buffs = _gameManager->Player.Buffs();
    auto* v = _area->View();
    if (!buffs || !v) return;
    // Measured from the buy spot: the HUD hangs above it, out of the spot's reach.
    const float far =
        Platform::Vector3::Distance(buffs->GetPlayerPosition(), _area->ItemBuyUpdate()->GetPosition());
    if (far > _gameManager->Config().BuyUpdateRadius) v->HideUINotEnough();
}

// The spot is marked as settled and stays in the list, because erasing it would destroy the
// controller whose event is being handled. RemainingCounts skips it from here on.
void AreaReadyToPurchaseState::OnDeliveredInventoryArea(ItemController* spot) {
    spot->ITEM_FINISHED() -= {this, &AreaReadyToPurchaseState::OnDeliveredInventoryArea};
    spot->IsAvailable = false;
    OnUserTryUnlockUpdate();
    CheckUnlockArea();
}

void AreaReadyToPurchaseState::RemoveAllRequirement() {
    if (_purchased) return;
    // CheckUnlockArea below moves the area to another state, so the charge after it uses only this
    // local pointer and the local gem amount, not members of this state.
    GameManager* gameManager = _gameManager;
    const Orl::OrlItem gems(Orl::OrlItemType::Gem, _gemCost);
    if (!gameManager->IsEnoughResource(gems)) {
        Alert("txtNotEnoughCurrency");
        auto shop = std::make_shared<Game::Shop::UIShopPopup::Param>();
        shop->openShopItem = Game::Shop::ShopItem::Gem;
        Dask::UI::UIManager::ShowPopup("Shop", shop);
        return;
    }
    // Clears the whole debt at once, cash and supplies, so the unlock check that follows finds
    // nothing owed.
    _area->Model.PricePurchase = 0;
    for (auto& spot : _area->ListInventoryArea) spot->IsAvailable = false;
    CheckUnlockArea();
    gameManager->SubtractAResource(gems, Orl::ResourceSink::FillRequirement, Orl::ResourceCategory::Boost);
}

void AreaReadyToPurchaseState::RemoveSomeRequirement() {
    if (_purchased) return;
    auto* ads =
        Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr;
    if (!ads || !ads->HasAdsRewardedVideo(Game::Services::AdsType::Fill_Req)) {
        Alert("txtAdsUnavailable");
        return;
    }
    // The ad can outlast this state, so the callback holds only a weak reference to the flag. An
    // expired one means the state is destroyed; a false one means it was disposed but still
    // exists. Either way the members must not be used.
    std::weak_ptr<bool> alive = _alive;
    // Copied so that both callbacks can log the area without reaching through this state.
    const std::string id = _area->Model.ID;
    ads->WatchRewardedVideo(
        Game::Services::AdsType::Fill_Req,
        [this, alive, id] {
            // The area may have been bought another way, or the level left, while the ad played.
            if (alive.expired() || !*alive.lock()) {
                Game::Log::Info("[AreaReadyToPurchaseState] an ad reward for " + id +
                                " came after the area left its purchase; nothing to apply");
                return;
            }
            ApplyAdReward();
        },
        [id] {
            Game::Log::Info("[AreaReadyToPurchaseState] the ad for " + id +
                            " ended without its reward; what is owed is unchanged");
        });
}

// Applies the reward as last worked out, then works out the next. With stages 3_10, 2_7, 1_4, 0_0
// and an increment of 1, a debt of 500 cash and 5 units drops by 250 and 2. The 250 and 3 left are
// then worth one ad, which settles the rest.
void AreaReadyToPurchaseState::ApplyAdReward() {
    if (_purchased) return;
    auto& model = _area->Model;
    // Never below 0: a negative remainder would read back as junk and cost the whole price again.
    model.PricePurchase = std::max(0, model.PricePurchase - std::max(0, _cashRewardAds));
    for (const auto& [kind, n] : _dctInventoryRewardAds) {
        // The None entry is the cash, already taken from the price above.
        if (kind == InventoryType::None || n <= 0) continue;
        int left = n;
        for (auto& spot : _area->ListInventoryArea) {
            if (left == 0) break;
            if (spot->InventoryType != kind || !spot->IsAvailable) continue;
            spot->IsAvailable = false;
            --left;
        }
    }
    model.SetChanged();
    RefreshHud();
    OnUserTryUnlockUpdate();
    CheckUnlockArea();
}

// Completes the purchase once the price is 0 and no spot is still available. It is called after
// each payment and does nothing while something is owed or after the purchase has gone through.
void AreaReadyToPurchaseState::CheckUnlockArea() {
    if (_purchased || _area->Model.PricePurchase > 0) return;
    for (auto& spot : _area->ListInventoryArea)
        if (spot->IsAvailable) return;
    // Set before any of the calls below, so a payment or check that arrives during them finds the
    // purchase closed and cannot run it twice.
    _purchased = true;
    if (auto* ads =
            Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr)
        ads->ShowInterBreakTime("Mua Area", 0);
    auto& gameModel = *_gameManager->Model;
    auto& model = _area->Model;
    gameModel.SavePlaceIsPurchased(model.ID);
    model.IsPurchased = gameModel.LoadPlaceIsPurchased(model.ID);
    // The record of partial payment has no further use once the purchase itself is saved.
    PurchaseProgress::Clear(gameModel, model.ID);
    model.SetChanged();
    // An area's chemicals are its own, given once the area is announced.
    PlacePurchase::Finish(gameModel, _prevPrice, PlacePurchase::Sink(Orl::EntityType::Area),
                          {.chemicals = false});
    Game::Log::Info("[AreaReadyToPurchaseState] " + model.ID + " bought");
    if (auto* v = _area->View()) v->HideUINotEnough();
    _gameManager->InvalidateCaches();
    // Listeners run while this state is still the area's current one, but the model already says
    // purchased and the caches have been dropped, so lookups they make do not rest on the time
    // before.
    _gameManager->FireAreaPurchased(_area);
    if (Game::LiveOps::LiveOpsManager::IsInstanceValid())
        Game::LiveOps::LiveOpsManager::Instance()->OnEventAddChemicals(Orl::OrlDefine::ChemicalsAddedPerArea);
    if (Game::UI::UIGameViewManager::IsInstanceValid())
        if (auto* screen = Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>(
                Game::UI::ToString(Game::UI::UIViewName::GamePlay))) {
            screen->CheckUnlockDailyQuest(gameModel.LoadProgress());
            screen->CheckUnlockFund(_area->Number);
        }
    PlaceCamera::Leave(_area->View(), _gameView);
    // Ends this state, so what follows must not touch its members; the report below is a static
    // call with a constant.
    _area->SwitchToState(std::make_unique<AreaPurchasedState>());
    Game::Progression::OnboardingQuestController::Report(
        Game::Progression::OnBoardingQuestType::onboardingUnlockArea);
}

// Undoes what Initialize connected and turns the flag false, so that a late ad reward is ignored.
// The spots themselves stay in the area's list; only their handlers are removed. The tick is
// removed without asking whether the area wanted supplies, the condition under which it was added.
void AreaReadyToPurchaseState::Dispose() {
    *_alive = false;
    _area->ItemBuyUpdate()->PLAYER_ON_ITEM() -= {this, &AreaReadyToPurchaseState::PlayerOnItem};
    _gameManager->RemoveItem(_area->ItemBuyUpdate());
    for (auto& spot : _area->ListInventoryArea)
        spot->ITEM_FINISHED() -= {this, &AreaReadyToPurchaseState::OnDeliveredInventoryArea};
    if (auto* v = _area->View()) {
        v->OnClickGemBtn() -= {this, &AreaReadyToPurchaseState::RemoveAllRequirement};
        v->OnClickAdsBtn() -= {this, &AreaReadyToPurchaseState::RemoveSomeRequirement};
    }
    if (_timer) _timer->HALF_SECOND_TICK() -= {this, &AreaReadyToPurchaseState::OnHalfSecondTick};
}

}  // namespace Game::Level
