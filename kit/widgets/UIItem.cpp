/*
 * Fills a cell from an item or from a ready sprite, and starts the flight of its item to the
 * global display. Both Setup forms switch the cell on, store the quantity and write the texts; the
 * item form also stores id and type, which the flight without arguments reads later. The icon,
 * name and quantity parts are each optional, and a missing one is skipped.
 */
#include "kit/widgets/UIItem.h"

#include <cstdlib>

#include "kit/ui/UIManager.h"
#include "kit/widgets/UIGlobal.h"
#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIItem);

void UIItem::RegisterItemName(GetItemName func) {
    _getItemName = std::move(func);
}

void UIItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_uIIcon", _uIIcon).Field("_txtName", _txtName).Field("_txtQuantity", _txtQuantity);
    v.Field("_strQuatityPrefix", _strQuatityPrefix).Field("_strQuantitySuffix", _strQuantitySuffix);
    v.Field("_showQuantityThreshold", _showQuantityThreshold)
        .Field("_useQuantityThreshold", _useQuantityThreshold);
    v.Field("_quantityFormatMoney", _quantityFormatMoney).Field("_lstTags", _lstTags);
}

std::string UIItem::FormatQuantity(int32_t quantity, bool money) {
    // Widened first, because the absolute value of -2147483648 does not fit in 32 bits.
    const long long value = quantity;
    std::string digits = std::to_string(std::llabs(value));
    // Commas go in from the right, so the positions still to come do not shift: 1234567 has 7
    // digits and gets them at 4 and then 1, giving 1,234,567. Stopping above 0 keeps 123 free of a
    // leading comma.
    if (money)
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

void UIItem::SetupQuantity(bool forcePrefix, bool forceSuffix) {
    Platform::UI::Text* text = _txtQuantity.Get();
    if (!text) return;
    std::string s = FormatQuantity(Quantity, _quantityFormatMoney);
    if (forcePrefix) s = _strQuatityPrefix + s;
    if (forceSuffix) s += _strQuantitySuffix;
    text->SetText(std::move(s));
    // Only the text object is hidden, not the cell. With a threshold of 1, a quantity of 1 is
    // shown and 0 is not.
    text->gameObject()->SetActive(!_useQuantityThreshold || Quantity >= _showQuantityThreshold);
}

void UIItem::Setup(UIIcon::SpritePtr customSprite, const std::string& name, int32_t quantity,
                   bool forcePrefix, bool forceSuffix) {
    gameObject()->SetActive(true);
    if (customSprite)
        if (UIIcon* icon = _uIIcon.Get()) icon->Setup(std::move(customSprite));
    Quantity = quantity;
    SetupQuantity(forcePrefix, forceSuffix);
    SetName(name);
}

void UIItem::Setup(const ItemInfo& info, bool forcePrefix, bool forceSuffix) {
    // The flight leaves the cell inactive, so a reused cell must be switched on again.
    gameObject()->SetActive(true);
    Id = info.Id;
    Quantity = info.Quantity;
    ItemType = info.ItemType;
    // The load runs on its own; quantity and name are written without waiting for the atlas.
    if (UIIcon* icon = _uIIcon.Get()) icon->Setup(Id, ItemType).Forget();
    SetupQuantity(forcePrefix, forceSuffix);
    if (_txtName) SetName(_getItemName ? _getItemName(Id, ItemType) : std::string());
}

void UIItem::SetName(const std::string& name) {
    if (Platform::UI::Text* text = _txtName.Get()) text->SetText(name);
}

void UIItem::TurnOffIcon() {
    if (UIIcon* icon = _uIIcon.Get()) icon->TurnOffIcon();
}

void UIItem::TurnOnIcon() {
    if (UIIcon* icon = _uIIcon.Get()) icon->TurnOnIcon();
}

Platform::Async::Routine UIItem::JumpToUIGlobal() {
    return JumpToUIGlobal(ItemInfo{Id, ItemType, Quantity, {}});
}

// Everything the flight needs is read before the cell hides; the cell is not touched after.
Platform::Async::Routine UIItem::JumpToUIGlobal(ItemInfo info) {
    gameObject()->SetActive(false);
    const Platform::Vector2 from = Dask::UI::UIManager::WorldToScreen(transform()->position());
    UIGlobal* hub = UIGlobal::IsInstanceValid() ? UIGlobal::Instance() : nullptr;
    // With nowhere to fly to, the routine just ends and the cell stays hidden.
    if (!hub || !hub->JumpComp()) co_return;
    co_await hub->JumpComp()->Play(std::move(info), from);
}

}  // namespace Brisko::UI
