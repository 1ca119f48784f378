#pragma once
// One row of the fund list: its level marker and the copper, silver and gold cells of one fund
// level, or one of the two special rows (the skin and the no-ads benefit of the paid tracks).
#include <array>
#include <utility>

#include "game/core/config/FundPackType.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Shop {

class UIFundItem;
class UIFundSlider;

class UIFundGroupItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // Ladder row index (fund level index + 1) of the current world.
    void Setup(int index);
    void SetupNoAds();
    void SetupSkin();
    void OnLevelChanged(int prestigeLevel);
    void OnPackPurchased();

    int Index() const { return _idx; }
    UIFundItem* CopperItem() const { return _copperItem.Get(); }
    UIFundItem* SilverItem() const { return _silverItem.Get(); }
    UIFundItem* GoldItem() const { return _goldItem.Get(); }
    UIFundSlider* Slider() const { return _slider.Get(); }

private:
    std::array<std::pair<UIFundItem*, Orl::Config::FundPackType>, 3> Cells() const;

    Platform::Handle<UIFundSlider> _slider;
    Platform::Handle<UIFundItem> _copperItem, _silverItem, _goldItem;
    int _idx = 0;
};

}  // namespace Game::Shop
