/*
 * Fills one cell with an item: its picture, its quantity and, for three of the types, its colours.
 * Setup passes the picture to UIIcon and the number to WriteQuantity, which decides whether the
 * label shows and in what unit.
 */
#include "game/ui/UIItem.h"

#include <cmath>
#include <cstdio>

#include "kit/localization/TextLocalizer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

using Orl::OrlItemType;

// The in-house kit has a widget of the same short name: the game's is known by its full name.
[[maybe_unused]] static const bool registered =
    (Platform::ComponentRegistry::Register<UIItem>("Game.UI.UIItem"), true);

void UIItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_uIIcon", _uIIcon)
        .Field("_imgBg", _imgBg)
        .Field("_imgBorder", _imgBorder)
        .Field("_txtQuantity", _txtQuantity)
        .Field("_strQuatityPrefix", _strQuatityPrefix)
        .Field("_showQuantityThreshold", _showQuantityThreshold)
        .Field("_colorBgGem", _colorBgGem)
        .Field("_colorBgCash", _colorBgCash)
        .Field("_colorBgClover", _colorBgClover)
        .Field("_colorBorderGem", _colorBorderGem)
        .Field("_colorBorderCash", _colorBorderCash)
        .Field("_colorBorderClover", _colorBorderClover);
}

std::string UIItem::FormatNumber(double d) {
    // Whole numbers print without a point or exponent. The 1e15 bound keeps the cast well inside
    // long long; casting a double beyond that type's range is undefined.
    if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    // The shortest text that reads back as the same number.
    char buf[32];
    // 2.5 fails at one digit and stops at two. 17 digits are enough for any finite double, and the
    // longest such text fits the 32 bytes.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}

void UIItem::Setup(const Orl::OrlItem* item) {
    if (!item) return;
    _itemInfo = *item;
    if (auto* icon = _uIIcon.Get()) icon->Setup(item->Id, item->Type, true, false);
    // The count that is positive while the other is not gets written: Count 0 with CountDouble 2.5
    // writes 2.5.
    if (item->Count > 0 && item->CountDouble <= 0)
        WriteQuantity(item->Type, item->Count);
    else if (item->CountDouble > 0 && item->Count <= 0)
        WriteQuantity(item->Type, item->CountDouble);
    else if (item->Count <= 0 && item->CountDouble <= 0)
        // Nothing to count: a reused cell must not keep the quantity of the item it showed before.
        if (auto* label = _txtQuantity.Get()) label->gameObject()->SetActive(false);
    auto tint = [&](Platform::Color bg, Platform::Color border) {
        if (auto* img = _imgBg.Get()) img->SetColor(bg);
        if (auto* img = _imgBorder.Get()) img->SetColor(border);
    };
    // Other types leave both colours as they are.
    if (item->Type == OrlItemType::Gem) tint(_colorBgGem, _colorBorderGem);
    if (item->Type == OrlItemType::Cash) tint(_colorBgCash, _colorBorderCash);
    if (item->Type == OrlItemType::Clover) tint(_colorBgClover, _colorBorderClover);
}

void UIItem::WriteQuantity(OrlItemType type, double q) {
    auto* label = _txtQuantity.Get();
    if (!label) return;
    // Tested on the raw number, before seconds become minutes: a threshold of 2 lets 90 seconds
    // through, and the localizer is handed "+1.5". A quantity equal to the threshold shows.
    if (q < _showQuantityThreshold) {
        label->gameObject()->SetActive(false);
        return;
    }
    // Switched on first, since an earlier item may have hidden it; the skin and mount item case
    // below hides it again.
    label->gameObject()->SetActive(true);
    switch (type) {
        case OrlItemType::Mount:
        case OrlItemType::BuffSpeedStaff:
            // Time items count seconds and are written in minutes.
            label->SetText(Dask::Localization::TextLocalizer::GetString(
                "scMinute", Dask::Localization::LocalizationCategory::NONE, "+" + FormatNumber(q / 60.0)));
            break;
        case OrlItemType::Skin:
        case OrlItemType::MountItem:
            label->gameObject()->SetActive(false);
            break;
        default:
            label->SetText(_strQuatityPrefix + FormatNumber(q));
    }
}

}  // namespace Game::UI
