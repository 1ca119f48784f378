#pragma once
// One reward cell: the item's picture, a background and border tinted by currency, and its
// quantity ("x50", "+30 min" for time items, nothing for skins).
#include <optional>
#include <string>

#include "game/core/data/OrlItem.h"
#include "game/ui/UIIcon.h"
#include "platform/engine/Color.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class UIItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    void Setup(const Orl::OrlItem* item);
    void Setup(const Orl::OrlItem& item) { Setup(&item); }
    UIIcon* Icon() const { return _uIIcon.Get(); }
    const std::optional<Orl::OrlItem>& ItemInfo() const { return _itemInfo; }
    Platform::UI::Text* QuantityText() const { return _txtQuantity.Get(); }

    // The quantity as written: a whole number, or d in its shortest exact decimal form.
    static std::string FormatNumber(double d);

private:
    void WriteQuantity(Orl::OrlItemType type, double q);

    Platform::Handle<UIIcon> _uIIcon;
    Platform::Handle<Platform::UI::Image> _imgBg;
    Platform::Handle<Platform::UI::Image> _imgBorder;
    Platform::Handle<Platform::UI::Text> _txtQuantity;
    std::string _strQuatityPrefix = "x";
    int _showQuantityThreshold = 1;
    Platform::Color _colorBgGem{1, 1, 1, 1}, _colorBgCash{1, 1, 1, 1}, _colorBgClover{1, 1, 1, 1};
    Platform::Color _colorBorderGem{1, 1, 1, 1}, _colorBorderCash{1, 1, 1, 1}, _colorBorderClover{1, 1, 1, 1};
    std::optional<Orl::OrlItem> _itemInfo;
};

}  // namespace Game::UI
