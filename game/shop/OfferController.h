#pragma once
// The timed offer loop: one no-ads or premium pack at a time, each for its hours, then the next,
// wrapping after the last; packs the player owns leave the loop. The position ("CurrentOffer":
// start second "_" index) survives restarts; the loop is rebuilt from remote configuration at each
// level start.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/account/StoredValue.h"
#include "game/core/config/ConfigShop.h"
#include "game/hud/UIElement.h"
#include "game/shop/ShopItemId.h"
#include "kit/ui/UIPopupParam.h"
#include "kit/utils/SingletonMono.h"

namespace Game::UI {
class UIGameView;
}  // namespace Game::UI

namespace Game::Shop {

class UIOfferDiscountIcon;

// One loop entry: the pack's shop id and its duration in hours.
struct Offer {
    int Id = 0;
    int Duration = 0;

    // The remote loop (a JSON array of {"id", "duration"}); malformed entries are skipped.
    static std::vector<Offer> ParseList(const std::string& json);
};

class OfferController : public Dask::Utils::SingletonMono<OfferController> {
public:
    // The parameter of the no-ads and premium pack popups.
    struct PackPopupParam : Dask::UI::UIPopupParam {
        int64_t SecondElapse = 0;
        std::string DiscountPercent;
        ShopItemId PackId = ShopItemId::NONE;
        std::function<void()> OnClosedCallback;
    };

    void Load();
    void Initialize();
    bool IsOfferLoopEmpty() const { return _offerLoop.empty(); }
    int64_t GetCurrentOfferShowMoment() const;
    int GetCurrentOfferIndex() const;
    int GetCurrentOfferId() const;
    int GetCurrentOfferDuration() const;
    const Orl::Config::ConfigShopRecord* GetCurrentOfferPack() const;
    // Seconds since the current offer began.
    int64_t GetOfferRemainTime() const;
    bool IsOfferOver() const;
    bool CheckOfferIsPurchased(int id) const;
    void RemovePurchasedPack();
    void SetNextOffer();
    void ToggleUIOfferButton();
    void DisableOfferUIElement(Game::UI::UIGameView* gameView);
    void SetUpUIOfferDiscountIcon(UIOfferDiscountIcon* icon);
    Game::UI::UIElement GetUIElementFromPackType() const;

    bool HasCurrentOfferShown() const { return _hasCurrentOfferShown; }
    void SetHasCurrentOfferShown(bool shown) { _hasCurrentOfferShown = shown; }
    const std::vector<Offer>& OfferLoop() const { return _offerLoop; }
    const std::string& CurrentOfferText() const { return _currentOffer.Value(); }
    // Tests build a loop of their own instead of the remote one.
    void SetOfferLoopForTests(std::vector<Offer> loop) { _offerLoop = std::move(loop); }

private:
    void SetCurrentOffer(int64_t moment, int index);

    Game::Account::StoredValue<std::string> _currentOffer{"CurrentOffer", "0_-1"};
    std::vector<Offer> _offerLoop;
    bool _hasCurrentOfferShown = false;
};

}  // namespace Game::Shop
