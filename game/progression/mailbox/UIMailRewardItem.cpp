/*
 * Shows one reward of a mail by passing the item to its cell and switching the claimed mark, each
 * skipped when its handle is empty.
 */
#include "game/progression/mailbox/UIMailRewardItem.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIMailRewardItem);

void UIMailRewardItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_item", _item).Field("_objClaimed", _objClaimed);
}

void UIMailRewardItem::Setup(const Orl::OrlItem& item, bool claimed) {
    if (auto* cell = _item.Get()) cell->Setup(item);
    if (auto* mark = _objClaimed.Get()) mark->SetActive(claimed);
}

bool UIMailRewardItem::ClaimedShown() const {
    // Reads the mark's own active flag; without a mark it reports false.
    auto* mark = _objClaimed.Get();
    return mark && mark->activeSelf();
}

}  // namespace Game::Progression
