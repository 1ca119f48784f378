/*
 * Fills one row of the fund list and passes later changes on to it. A ladder row gives one index
 * to its three cells, each looking it up in the ladder of its own track, and to the slider. The
 * two special rows mark themselves with a negative index instead. Level changes and purchases then
 * refresh the cells in place, without a new setup.
 */
#include "game/shop/UIFundGroupItem.h"

#include "game/shop/MoorvaleFundController.h"
#include "game/shop/UIFundItem.h"
#include "game/shop/UIFundSlider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundGroupItem);

void UIFundGroupItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_slider", _slider)
        .Field("_copperItem", _copperItem)
        .Field("_silverItem", _silverItem)
        .Field("_goldItem", _goldItem);
}

std::array<std::pair<UIFundItem*, FundPackType>, 3> UIFundGroupItem::Cells() const {
    return {std::pair{_copperItem.Get(), FundPackType::Copper},
            std::pair{_silverItem.Get(), FundPackType::Silver},
            std::pair{_goldItem.Get(), FundPackType::Gold}};
}

void UIFundGroupItem::Setup(int index) {
    _idx = index;
    for (auto [item, type] : Cells()) {
        if (!item) continue;
        const auto ladder = MoorvaleFundController::GetConfigByType(type, 0);
        // The bounds are checked per track, as each has its own ladder: with 30 levels, index 29
        // gets the last one and index 30 gets null, which the cell takes as a row past its ladder.
        item->Setup(index >= 0 && index < static_cast<int>(ladder.size()) ? ladder[index] : nullptr, type);
    }
    if (auto* s = _slider.Get()) {
        s->gameObject()->SetActive(true);
        s->Setup(index);
    }
}

void UIFundGroupItem::SetupNoAds() {
    // Special rows use negative indexes, -1 here and -2 for the skin, so that OnLevelChanged does
    // not pass a prestige level to a slider set up as special.
    _idx = -1;
    for (auto [cell, type] : Cells())
        if (cell) cell->SetupNoAd(type);
    const bool special = MoorvaleFundController::IsNoADIncluded(FundPackType::Silver) ||
                         MoorvaleFundController::IsNoADIncluded(FundPackType::Gold);
    if (auto* s = _slider.Get()) {
        s->gameObject()->SetActive(special);
        if (special) s->SetupSpecialitem();
    }
}

void UIFundGroupItem::SetupSkin() {
    _idx = -2;
    for (auto [cell, type] : Cells())
        if (cell) cell->SetupSkinAsync(type);
    const bool special = MoorvaleFundController::IsSkinIncluded(FundPackType::Silver) ||
                         MoorvaleFundController::IsSkinIncluded(FundPackType::Gold);
    if (auto* s = _slider.Get()) {
        s->gameObject()->SetActive(special);
        if (special) s->SetupSpecialitem();
    }
}

void UIFundGroupItem::OnLevelChanged(int prestigeLevel) {
    for (auto* cell : {_copperItem.Get(), _silverItem.Get(), _goldItem.Get()})
        if (cell) cell->OnLevelChanged(prestigeLevel);
    if (auto* s = _slider.Get(); s && _idx >= 0) s->OnLevelChanged(prestigeLevel);
}

void UIFundGroupItem::OnPackPurchased() {
    for (auto [cell, type] : Cells())
        if (cell) cell->SetUpUI(type);
}

}  // namespace Game::Shop
