#pragma once
// The list of what an area still needs, one UIItemArea row per requirement in the map's order;
// rows are made when needed, reused in order and switched off when a shorter map comes.
#include <utility>
#include <vector>

#include "game/ui/UIItemArea.h"

namespace Game::UI {

class UIListItemArea : public Platform::MonoBehaviour {
public:
    // Requirements in their insertion order.
    using Requirements = std::vector<std::pair<Game::Config::InventoryType, int>>;

    void VisitFields(Platform::FieldVisitor& v) override;
    // dctItemRewardAds must hold every key of dctItems (a missing one counts as 0 and is logged).
    void Setup(const Requirements* dctItems, const Requirements& dctItemRewardAds);
    std::vector<UIItemArea*> AllUIItems() const;

private:
    Platform::Handle<UIItemArea> _itemTemplate;
    Platform::Handle<Platform::Transform> _transContainer;
    std::vector<Platform::Handle<UIItemArea>> _lstUIItems;
    bool _showCurrency = true;
    bool _isAdsButton = false;
};

}  // namespace Game::UI
