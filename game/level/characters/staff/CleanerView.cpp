/*
 * Names the cleaner post's scene fields to a visitor, after those of its base view.
 */
#include "game/level/characters/staff/CleanerView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(CleanerView);

void CleanerView::VisitFields(Platform::FieldVisitor& v) {
    EntityWithHudView::VisitFields(v);
    // _config is left out here because it arrives through SetConfig, not through the visit.
    v.Field("_targetItem", _targetItem)
        .Field("_unitView", _unitView)
        .Field("_itemBuyUpdateView", _itemBuyUpdateView)
        .Field("_itemWakeUpStaffView", _itemWakeUpStaffView)
        .Field("_clearingTrolley", _clearingTrolley)
        .Field("_sleepPosition", _sleepPosition);
}

}  // namespace Game::Level
