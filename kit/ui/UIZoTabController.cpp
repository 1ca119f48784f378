/*
 * Keeps tabs in registration order and turns an index into a click on that tab, so the selection
 * itself stays with the tab's group.
 */
#include "kit/ui/UIZoTabController.h"

#include <algorithm>

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(UIZoTabController);

void UIZoTabController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lstTabs", _lstTabs);
}

void UIZoTabController::RegisterTab(UIZoTab* tab) {
    if (std::find(_lstTabs.begin(), _lstTabs.end(), tab) != _lstTabs.end()) {
        Game::Log::Error("Error!!! Same tab");
        return;
    }
    _lstTabs.emplace_back(tab);
}

void UIZoTabController::ShowTab(int index) {
    if (index < 0 || index >= Count()) {
        Game::Log::Error("Error!!! Not found item " + std::to_string(index));
        return;
    }
    // An entry with an empty handle is skipped but keeps its slot, so the other indexes do not
    // shift.
    if (auto* tab = _lstTabs[index].Get()) tab->OnBaseClick();
}

}  // namespace Game::UI
