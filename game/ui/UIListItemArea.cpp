/*
 * Shows a set of requirements as UIItemArea rows, reusing existing rows in order and copying the
 * template when they run out. Each kind is paired with its count from the ads list, then passed to
 * the row's currency or inventory set-up.
 */
#include "game/ui/UIListItemArea.h"

#include <algorithm>

#include "kit/core/Log.h"
#include "kit/utils/ZoUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(UIListItemArea);

using Game::Config::InventoryType;

void UIListItemArea::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_itemTemplate", _itemTemplate)
        .Field("_transContainer", _transContainer)
        .Field("_showCurrency", _showCurrency)
        .Field("_isAdsButton", _isAdsButton);
}

std::vector<UIItemArea*> UIListItemArea::AllUIItems() const {
    std::vector<UIItemArea*> rows;
    for (auto& h : _lstUIItems)
        if (auto* row = h.Get()) rows.push_back(row);
    return rows;
}

void UIListItemArea::Setup(const Requirements* dctItems, const Requirements& dctItemRewardAds) {
    // Dropping dead handles first keeps the rows contiguous, so used is also the index where a new
    // row is appended.
    std::erase_if(_lstUIItems, [](auto& h) { return !h.Get(); });
    std::size_t used = 0;
    if (dctItems) {
        for (const auto& [kind, count] : *dctItems) {
            UIItemArea* row = used < _lstUIItems.size() ? _lstUIItems[used].Get() : nullptr;
            if (!row) {
                row = ZoUtils::InstantiateObject(_itemTemplate.Get(), _transContainer.Get());
                if (!row) break;
                _lstUIItems.emplace_back(row);
            }
            ++used;
            row->gameObject()->SetActive(true);
            // The ads list is searched by kind, so its order need not match that of the
            // requirements.
            auto ads = std::find_if(dctItemRewardAds.begin(), dctItemRewardAds.end(),
                                    [k = kind](const auto& e) { return e.first == k; });
            // Stays 0 when the kind has no ads entry: the row is still shown, as "0/3" on an ads
            // button that needs 3.
            int adsCount = 0;
            if (ads != dctItemRewardAds.end()) {
                adsCount = ads->second;
            } else {
                Game::Log::Error("[UIListItemArea] no ads count for " + std::string(Orl::EnumName(kind)) +
                                 "; showing 0");
            }
            // None is the key for cash. With _showCurrency off, that entry is set up as an
            // inventory row instead.
            if (kind == InventoryType::None && _showCurrency)
                row->SetupCurrency(count, adsCount, _isAdsButton);
            else
                row->SetupInventory(kind, count, adsCount, _isAdsButton);
        }
    }
    // After 5 requirements and then 2, the rows at index 2 to 4 are hidden and wait for a longer
    // list.
    for (std::size_t i = used; i < _lstUIItems.size(); ++i)
        if (auto* row = _lstUIItems[i].Get()) row->gameObject()->SetActive(false);
}

}  // namespace Game::UI
