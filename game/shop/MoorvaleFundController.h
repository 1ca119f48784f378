#pragma once
// The growth fund of the world in play: a ladder of rewards per prestige level on three tracks
// (copper free, silver and gold with the world's tickets), the levels claimed on each, and the
// four-hour ticket sale that an area purchase starts.
#include <cstdint>
#include <vector>

#include "game/core/config/ConfigFund.h"
#include "game/core/config/ConfigShop.h"
#include "game/core/config/FundPackType.h"
#include "game/core/config/PackageType.h"
#include "game/core/data/OrlItem.h"
#include "game/level/places/LevelView.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game {
class GameManager;
}
namespace Game::Level {
class AreaController;
}

namespace Game::Shop {

class UIFundSale;
using Orl::Config::FundPackLevel;
using Orl::Config::FundPackType;

class MoorvaleFundController : public Dask::Utils::ManualSingletonMono<MoorvaleFundController> {
public:
    static constexpr int _saleDuration = 14400;

    void OnDestroy() override;

    Game::Core::Event<> OnPackPurchased() { return Game::Core::Event<>(_onPackPurchased); }

    void UnlockFund(Game::Level::LevelView* levelView);
    void Init();
    bool IsUnlocked() const { return _isUnlocked; }
    // The guided unlock and older callers ask whether the fund was opened.
    bool IsInitialised() const { return _isUnlocked; }
    int64_t FundSaleStartTime() const { return _fundSaleStartTime; }
    Game::Level::LevelView* LevelView() const { return _levelView.Get(); }
    void SetLevelView(Game::Level::LevelView* view) {
        _levelView = Platform::Handle<Game::Level::LevelView>(view);
    }

    bool IsHavingSale() const;
    void OnAreaUnlock(Game::Level::AreaController* area);
    void ToggleFundSaleButton(bool isActive);
    static bool HasPurchasedPack(FundPackType type, int world);
    static bool IsNoADIncluded(FundPackType type);
    static bool IsSkinIncluded(FundPackType type);
    static Orl::Config::ConfigShopRecord* GetConfigShopByPackType(FundPackType type, int world,
                                                                  bool isDiscount);
    static int GetHotelFundProductIdOfType(Orl::Config::PackageType kind, int world, bool isDiscount);
    static std::vector<FundPackLevel*> GetConfigByType(FundPackType type, int world);
    static int GetHotel();
    bool IsItemClaimed(int level, FundPackType type) const;
    void UpdateRewardClaimData(FundPackType type, const FundPackLevel& row);
    void FirePackPurchased();
    // True when a fund reward waits to be claimed (despite the name).
    bool CheckAllRewardClaimed() const;

    // Claims a row of the current world: checks, inside the claim, that the fund is open, the track
    // owned, the level reached and not yet claimed; then grants the row's cash, gems, clover and
    // skin and records the claim. False (nothing granted) when any check fails.
    bool ClaimReward(FundPackType type, const FundPackLevel& row);
    // What a row's claim grants, in the order its cell shows it: cash, gems, clover, then the skin
    // (an item of type Skin).
    static std::vector<Orl::OrlItem> RowRewards(const FundPackLevel& row);
    // Whether ClaimReward would grant the row now.
    bool CanClaim(FundPackType type, const FundPackLevel& row) const;
    const std::vector<int>& ClaimList(FundPackType type) const;

    // The sale badge on the game screen's sale button; none while no game screen is up.
    static UIFundSale* SaleBadge();

private:
    std::vector<int>* MutableClaimList(FundPackType type);
    void Unsubscribe();
    void RestartSaleBadge();

    Game::Core::OneListener<> _onPackPurchased;
    int64_t _fundSaleStartTime = 0;
    std::vector<int> _copperRewardClaimList;
    std::vector<int> _silverRewardClaimList;
    std::vector<int> _goldRewardClaimList;
    bool _isUnlocked = false;
    Platform::Handle<Game::Level::LevelView> _levelView;
    // The level's game manager whose area purchases we hear; dropped at the next level's Init.
    Game::GameManager* _listeningTo = nullptr;
    // The game screen's sale badge, found again at each restart (the screen may have been rebuilt).
    Platform::Handle<UIFundSale> _uiFundSale;
};

}  // namespace Game::Shop
