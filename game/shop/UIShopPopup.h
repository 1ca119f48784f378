#pragma once
// The shop popup is not in the game yet: only the parameter record that other screens fill to
// send the player to a section of the shop (and be called back when it closes). No template is
// registered under "Shop", so opening it reports that nothing opened and callers stay where they
// are; the shop itself will read the same record.
#include <functional>

#include "kit/ui/UIPopupParam.h"

namespace Game::Shop {

// The shop's sections.
enum class ShopItem : int { Gem = 0, Cash = 1, Free = 2, NoAds = 3, PremiumPack = 4, Poison = 5 };

class UIShopPopup {
public:
    struct Param : Dask::UI::UIPopupParam {
        // The section to scroll to.
        ShopItem openShopItem = ShopItem::Gem;
        // Run when the shop closes; may be empty.
        std::function<void()> OnCloseCallBack;
    };
};

}  // namespace Game::Shop
