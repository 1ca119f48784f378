/*
 * Collects the bug views below this object, inactive ones included; clearing first keeps a
 * repeated Init from adding duplicates.
 */
#include "game/liveops/LiveOpsModuleView.h"

#include "game/liveops/BugView.h"
#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(LiveOpsModuleView);

void LiveOpsModuleView::Init() {
    BugViews.clear();
    for (auto* v : GetComponentsInChildren<BugView>(true)) BugViews.emplace_back(v);
    _initialized = true;
}

}  // namespace Game::LiveOps
