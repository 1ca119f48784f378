/*
 * Fills UIItem cells from an item list, given directly or parsed from a string, taking them in
 * list order and hiding those left over.
 */
#include "game/ui/UIListItem.h"

#include "game/core/data/OrlItemUtils.h"
#include "kit/utils/ZoUtils.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(UIListItem);

void UIListItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_itemTemplate", _itemTemplate).Field("_transContainer", _transContainer);
}

std::vector<UIItem*> UIListItem::AllUIItems() const {
    std::vector<UIItem*> rows;
    for (auto& h : _lstUIItems)
        if (auto* row = h.Get()) rows.push_back(row);
    return rows;
}

void UIListItem::Setup(const std::vector<Orl::OrlItem>* lstItems) {
    // With destroyed cells removed first, a missing row below can only mean the end of the list,
    // so a new cell lands at index used.
    std::erase_if(_lstUIItems, [](auto& h) { return !h.Get(); });
    std::size_t used = 0;
    if (lstItems) {
        for (const auto& item : *lstItems) {
            UIItem* row = used < _lstUIItems.size() ? _lstUIItems[used].Get() : nullptr;
            if (!row) {
                row = ZoUtils::InstantiateObject(_itemTemplate.Get(), _transContainer.Get());
                // Cells filled before a failed copy stay visible.
                if (!row) break;
                _lstUIItems.emplace_back(row);
            }
            ++used;
            row->gameObject()->SetActive(true);
            row->Setup(item);
        }
    }
    // A null or empty list leaves used at 0, which hides every cell.
    for (std::size_t i = used; i < _lstUIItems.size(); ++i)
        if (auto* row = _lstUIItems[i].Get()) row->gameObject()->SetActive(false);
}

void UIListItem::Setup(const std::string& itemStr) {
    const auto items = Orl::OrlItemUtils::ParseStringToListItem(itemStr);
    // When the parser returns nothing, the null list clears the display.
    Setup(items ? &*items : nullptr);
}

}  // namespace Game::UI
