/*
 * Answers from the live-event manager, checking that an instance exists before it is asked.
 */
#include "game/liveops/LiveOpsManagerStatus.h"

#include "game/liveops/LiveOpsManager.h"

namespace Game::LiveOps {

bool LiveOpsManagerStatus::IsLiveEventOn() const {
    return LiveOpsManager::IsInstanceValid() && LiveOpsManager::Instance()->IsLiveOpsAvailable();
}

}  // namespace Game::LiveOps
