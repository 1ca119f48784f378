/*
 * Runs the reward ladder of the world in play and the timed ticket sale. UnlockFund decides at a
 * new level whether the fund opens; Init then loads the claimed levels and the sale's start from
 * the game model, and either shows a running sale or listens for the area purchase that starts
 * one. A claim is checked by CanClaim, granted item by item, and recorded by
 * UpdateRewardClaimData, which changes the list in memory and saves it to the model. Ticket
 * ownership is not cached here but read from the model at each question.
 */
#include "game/shop/MoorvaleFundController.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/places/areas/AreaController.h"
#include "game/progression/PrestigeManager.h"
#include "game/shop/UIFundSale.h"
#include "kit/core/Log.h"
#include "kit/utils/DateUtils.h"
#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(MoorvaleFundController);

using Orl::Config::ConfigManager;
using Orl::Config::PackageType;

namespace {

Game::GameManager* CurrentGameManager() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

int64_t Now() {
    return Dask::Utils::DateUtils::UtcSecondNow();
}

// Without a prestige manager the level counts as 1, so the first row of a ladder is still within
// reach.
int PrestigeLevelNow() {
    auto* prestige = Game::Progression::PrestigeManager::IsInstanceValid()
                         ? Game::Progression::PrestigeManager::Instance()
                         : nullptr;
    return prestige ? prestige->GetPrestigeLevel(MoorvaleFundController::GetHotel()) : 1;
}

// A list without repeats: a level claimed twice (an old save) counts once.
std::vector<int> Distinct(std::vector<int> levels) {
    // The first occurrence keeps its place: 3, 1, 3 becomes 3, 1. Repeats must go because
    // CheckAllRewardClaimed compares the length of a list with the prestige level.
    std::vector<int> out;
    for (int l : levels)
        if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
    return out;
}

}  // namespace

void MoorvaleFundController::OnDestroy() {
    Unsubscribe();
    ManualSingletonMono::OnDestroy();
}

void MoorvaleFundController::Unsubscribe() {
    // The stored pointer is only compared until it proves to be the current manager. An older
    // manager may have gone with its level, so it must not be dereferenced.
    if (_listeningTo && _listeningTo == CurrentGameManager())
        _listeningTo->AREA_PURCHASED() -= {this, &MoorvaleFundController::OnAreaUnlock};
    _listeningTo = nullptr;
}

void MoorvaleFundController::UnlockFund(Game::Level::LevelView* levelView) {
    SetLevelView(levelView);
    // A new level: whatever the last one was listening to has gone with it.
    _listeningTo = nullptr;
    // Closed until Init has run; meanwhile CanClaim and CheckAllRewardClaimed both answer false,
    // whatever the lists still hold from the last level.
    _isUnlocked = false;
    auto* gm = CurrentGameManager();
    if (!gm) return;
    // Only world 1 can stay closed: it needs area 2 unlocked or at least one prestige reset. With
    // area 2 locked and 0 resets the fund waits; with 1 reset it opens at once, as it does in
    // other worlds.
    if (!gm->IsAreaUnlocked(2) && GetHotel() == 1 && gm->Model->GetPrestigeResetTimes(1) <= 0) return;
    Init();
}

void MoorvaleFundController::Init() {
    auto* gm = CurrentGameManager();
    if (!gm) return;
    auto& model = *gm->Model;
    _fundSaleStartTime = model.LoadFundSaleTime();
    // Reads one track's claimed levels. When nothing is stored, an empty list is written back
    // through that track's own save function, so the model holds a list from then on.
    auto load = [](std::optional<std::vector<int>> stored, auto save) {
        if (!stored || stored->empty()) {
            save(std::vector<int>{});
            return std::vector<int>{};
        }
        return Distinct(std::move(*stored));
    };
    _copperRewardClaimList = load(model.LoadCopperRewardClaimData(),
                                  [&](const std::vector<int>& l) { model.SaveCopperRewardClaimData(l); });
    _silverRewardClaimList = load(model.LoadSilverRewardClaimData(),
                                  [&](const std::vector<int>& l) { model.SaveSilverRewardClaimData(l); });
    _goldRewardClaimList = load(model.LoadGoldRewardClaimData(),
                                [&](const std::vector<int>& l) { model.SaveGoldRewardClaimData(l); });
    // Set before the event below, so that a listener asking CheckAllRewardClaimed is not answered
    // as if the fund were closed.
    _isUnlocked = true;
    gm->FireFundRewardChanged(0);
    // Drops the earlier subscription first; a repeated Init on the same manager would otherwise
    // add the handler a second time.
    Unsubscribe();
    // A running sale needs no area purchase to start it, so this path returns without subscribing.
    if (IsHavingSale()) {
        RestartSaleBadge();
        return;
    }
    gm->AREA_PURCHASED() += {this, &MoorvaleFundController::OnAreaUnlock};
    _listeningTo = gm;
}

bool MoorvaleFundController::IsHavingSale() const {
    // The end second is already outside the sale: a start at 1000 ends at 15400, so 15399 still
    // has one second left and 15400 has none.
    return _fundSaleStartTime + _saleDuration - Now() > 0;
}

void MoorvaleFundController::OnAreaUnlock(Game::Level::AreaController* area) {
    if (!area) return;
    // In world 1 the first two areas start no sale, and area 3 is the first that does. In other
    // worlds any area can.
    if (area->Number <= 2 && GetHotel() == 1) return;
    // An area bought during a sale neither restarts nor extends it.
    if (IsHavingSale()) return;
    _fundSaleStartTime = Now();
    // Saved to the model at once, so that a later Init finds the same start and continues the
    // countdown from there.
    if (auto* gm = CurrentGameManager()) gm->Model->SaveFundSaleTime(_fundSaleStartTime);
    RestartSaleBadge();
}

void MoorvaleFundController::ToggleFundSaleButton(bool isActive) {
    auto* views =
        Game::UI::UIGameViewManager::IsInstanceValid() ? Game::UI::UIGameViewManager::Instance() : nullptr;
    auto* view = views ? views->GetViewByName<Game::UI::UIGameView>("GamePlay") : nullptr;
    if (!view) return;
    bool show = false;
    // The button is shown only while a sale runs and at least one world still lacks a ticket. With
    // two worlds, both tickets owned in world 1 and only silver in world 2, it is shown; once gold
    // is bought there too, it is hidden. Passing false hides it in any case.
    if (isActive && IsHavingSale()) {
        auto* gm = CurrentGameManager();
        const int worlds = gm ? static_cast<int>(gm->Config().Hotels.size()) : 0;
        for (int world = 1; world <= worlds && !show; ++world)
            show = !HasPurchasedPack(FundPackType::SilverGold, world);
    }
    view->ToggleUIElement(Game::UI::UIElement::FundSale, show);
}

bool MoorvaleFundController::HasPurchasedPack(FundPackType type, int world) {
    auto* gm = CurrentGameManager();
    // Copper is the free track, so it counts as owned even before the game manager is checked.
    if (type == FundPackType::Copper) return true;
    if (!gm) return false;
    // World 0 means the world in play; worlds themselves count from 1.
    const int w = world == 0 ? GetHotel() : world;
    switch (type) {
        case FundPackType::Silver:
            return gm->Model->LoadSilverTicket(w);
        case FundPackType::Gold:
            return gm->Model->LoadGoldTicket(w);
        case FundPackType::SilverGold:
            // The combined pack has no flag of its own here: it counts as owned when both tickets
            // are, however they were bought.
            return gm->Model->LoadSilverTicket(w) && gm->Model->LoadGoldTicket(w);
        default:
            return false;
    }
}

bool MoorvaleFundController::IsNoADIncluded(FundPackType type) {
    return type == FundPackType::Silver || type == FundPackType::Gold;
}

bool MoorvaleFundController::IsSkinIncluded(FundPackType type) {
    const auto* record = GetConfigShopByPackType(type, 0, false);
    // A SkinId of -1 marks a shop record without a skin, and a missing record counts as having
    // none.
    return record && record->SkinId != -1;
}

Orl::Config::ConfigShopRecord* MoorvaleFundController::GetConfigShopByPackType(FundPackType type, int world,
                                                                               bool isDiscount) {
    PackageType kind;
    switch (type) {
        case FundPackType::Silver:
            kind = PackageType::Silver;
            break;
        case FundPackType::Gold:
            kind = PackageType::Gold;
            break;
        case FundPackType::SilverGold:
            kind = PackageType::SilverGold;
            break;
        default:
            return nullptr;
    }
    // The world goes to the shop table as given: unlike in HasPurchasedPack and GetConfigByType, 0
    // is not replaced by the world in play. An id below 0 means that no record matched.
    const int id = GetHotelFundProductIdOfType(kind, world, isDiscount);
    return id < 0 ? nullptr : ConfigManager::ConfigShop.GetById(id);
}

int MoorvaleFundController::GetHotelFundProductIdOfType(PackageType kind, int world, bool isDiscount) {
    // The first matching record wins. Discount is only tested for being non-zero, so its size
    // plays no part in the choice.
    for (const auto* record : ConfigManager::ConfigShop.GetListTicketOfWorld(world))
        if (record && record->PackType == kind && (record->Discount != 0) == isDiscount) return record->Id;
    return -1;
}

std::vector<FundPackLevel*> MoorvaleFundController::GetConfigByType(FundPackType type, int world) {
    // Only the three tracks have a ladder; the combined pack gets an empty list.
    if (type != FundPackType::Copper && type != FundPackType::Silver && type != FundPackType::Gold) return {};
    return ConfigManager::configFundHotel.GetHotelFundOfType(world == 0 ? GetHotel() : world, type);
}

int MoorvaleFundController::GetHotel() {
    auto* gm = CurrentGameManager();
    return gm ? gm->Model->Hotel : 0;
}

const std::vector<int>& MoorvaleFundController::ClaimList(FundPackType type) const {
    // Static, because the method returns a reference that must stay valid after the call for types
    // without a list.
    static const std::vector<int> none;
    switch (type) {
        case FundPackType::Copper:
            return _copperRewardClaimList;
        case FundPackType::Silver:
            return _silverRewardClaimList;
        case FundPackType::Gold:
            return _goldRewardClaimList;
        default:
            return none;
    }
}

std::vector<int>* MoorvaleFundController::MutableClaimList(FundPackType type) {
    switch (type) {
        case FundPackType::Copper:
            return &_copperRewardClaimList;
        case FundPackType::Silver:
            return &_silverRewardClaimList;
        case FundPackType::Gold:
            return &_goldRewardClaimList;
        default:
            return nullptr;
    }
}

bool MoorvaleFundController::IsItemClaimed(int level, FundPackType type) const {
    const auto& list = ClaimList(type);
    return std::find(list.begin(), list.end(), level) != list.end();
}

void MoorvaleFundController::UpdateRewardClaimData(FundPackType type, const FundPackLevel& row) {
    auto* list = MutableClaimList(type);
    if (!list) {
        Game::Log::Error("Cannot update claim data");
        return;
    }
    // The list is kept free of repeats here as well, so recording the same level again does not
    // change its length.
    if (std::find(list->begin(), list->end(), row.Level) == list->end()) list->push_back(row.Level);
    auto* gm = CurrentGameManager();
    // Without a game manager the level stays recorded in memory but is not saved.
    if (!gm) return;
    auto& model = *gm->Model;
    if (type == FundPackType::Copper) model.SaveCopperRewardClaimData(*list);
    if (type == FundPackType::Silver) model.SaveSilverRewardClaimData(*list);
    if (type == FundPackType::Gold) model.SaveGoldRewardClaimData(*list);
    model.SetChanged();
}

// Call this after the ticket is stored in the model: the badge restart reads ownership again and
// hides the sale button if that was the last ticket missing in any world.
void MoorvaleFundController::FirePackPurchased() {
    _onPackPurchased.Invoke();
    if (auto* gm = CurrentGameManager()) gm->FireFundRewardChanged(0);
    RestartSaleBadge();
}

// Walks from the view manager to the game screen, its sale button and the badge inside it. Each
// link may be missing, and the result is then null, which RestartSaleBadge takes as nothing to do.
UIFundSale* MoorvaleFundController::SaleBadge() {
    auto* views =
        Game::UI::UIGameViewManager::IsInstanceValid() ? Game::UI::UIGameViewManager::Instance() : nullptr;
    auto* view = views ? views->GetViewByName<Game::UI::UIGameView>("GamePlay") : nullptr;
    if (!view) return nullptr;
    const auto& elements = view->UIElemetDictionary();
    const auto it = elements.find(Game::UI::UIElement::FundSale);
    auto* button = it == elements.end() ? nullptr : it->second.Get();
    return button ? button->GetComponentInChildren<UIFundSale>(true) : nullptr;
}

void MoorvaleFundController::RestartSaleBadge() {
    // Without a badge the sale button and its countdown are left alone.
    _uiFundSale = Platform::Handle<UIFundSale>(SaleBadge());
    auto* badge = _uiFundSale.Get();
    if (!badge) return;
    ToggleFundSaleButton(true);
    // With no sale running the toggle has hidden the badge again, and a hidden badge has no
    // countdown to run (starting one there only logs an error).
    if (badge->gameObject()->activeInHierarchy()) badge->SetTimer();
}

bool MoorvaleFundController::CheckAllRewardClaimed() const {
    if (!_isUnlocked) return false;
    const int p = PrestigeLevelNow();
    // Compares counts instead of looking for each level: a claim needs a level from 1 up to the
    // prestige level, so a fully claimed track holds as many entries as that level. At prestige 3
    // with levels 1 and 2 claimed, 2 < 3 means a reward is waiting. This relies on the lists
    // having no repeats.
    if (static_cast<int>(_copperRewardClaimList.size()) < p) return true;
    // A paid track counts only with its ticket; without it, unclaimed rows are not waiting
    // rewards.
    if (static_cast<int>(_silverRewardClaimList.size()) < p && HasPurchasedPack(FundPackType::Silver, 0))
        return true;
    if (static_cast<int>(_goldRewardClaimList.size()) < p && HasPurchasedPack(FundPackType::Gold, 0))
        return true;
    return false;
}

std::vector<Orl::OrlItem> MoorvaleFundController::RowRewards(const FundPackLevel& row) {
    using Orl::OrlItem;
    using Orl::OrlItemType;
    // Parts with an amount of 0 or less are left out: a row with 500 coins, 0 gems, 2 clovers and
    // SkinId -1 gives two items, cash 500 and clover 2.
    std::vector<OrlItem> items;
    struct Part {
        OrlItemType kind;
        int amount;
        Orl::ResourceSource source;
    };
    for (const auto& [kind, amount, source] :
         {Part{OrlItemType::Cash, row.Coin, Orl::ResourceSource::FundCoin},
          Part{OrlItemType::Gem, row.Gem, Orl::ResourceSource::FundGem},
          Part{OrlItemType::Clover, row.Clover, Orl::ResourceSource::FundClover}})
        if (amount > 0)
            items.emplace_back(kind, amount, source, Orl::ResourceCategory::Reward, Orl::Booster::None);
    // Skin ids start at 0, so 0 is a real skin and only negative values mean none.
    if (row.SkinId >= 0) {
        OrlItem skin(OrlItemType::Skin, std::to_string(row.SkinId), 1);
        skin.Category = Orl::ResourceCategory::Reward;
        items.push_back(skin);
    }
    return items;
}

bool MoorvaleFundController::CanClaim(FundPackType type, const FundPackLevel& row) const {
    if (!_isUnlocked) return false;
    if (type != FundPackType::Copper && type != FundPackType::Silver && type != FundPackType::Gold)
        return false;
    // The claim lists hold bare level numbers, so a row of another track or world would be
    // mistaken for the row with the same level here.
    if (row.PackType != type || (row.Hotel != GetHotel())) return false;
    // The level must lie between 1 and the current prestige level: at prestige 3, rows 1 to 3 can
    // be claimed and row 4 has to wait.
    return HasPurchasedPack(type, 0) && !IsItemClaimed(row.Level, type) && row.Level >= 1 &&
           PrestigeLevelNow() >= row.Level;
}

bool MoorvaleFundController::ClaimReward(FundPackType type, const FundPackLevel& row) {
    if (!CanClaim(type, row)) {
        Game::Log::Warning("[MoorvaleFundController] fund row " + std::to_string(row.Level) +
                           " cannot be claimed");
        return false;
    }
    auto* gm = CurrentGameManager();
    if (!gm) return false;
    for (const auto& item : RowRewards(row)) {
        // A skin is not a countable resource, so it bypasses AddAResource: the model unlocks it
        // and saves it as a current skin.
        if (item.Type == Orl::OrlItemType::Skin) {
            gm->Model->UnlockSkins(row.SkinId);
            gm->Model->SaveCurrentSkins(row.SkinId);
            continue;
        }
        gm->AddAResource(item, item.Source, Orl::ResourceCategory::Reward, Orl::Booster::None);
    }
    // Recorded before the event is fired, so that listeners asking for waiting rewards already see
    // this level as claimed.
    UpdateRewardClaimData(type, row);
    gm->FireFundRewardChanged(0);
    return true;
}

}  // namespace Game::Shop
