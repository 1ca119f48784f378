#include "game/liveops/LiveOpsManager.h"

#include <utility>

#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(LiveOpsManager);

void LiveOpsManager::UpdateLiveOps(bool available, LiveOpsAssetSet assets) {
    isLiveOpsAvailable = available;
    _assets = available ? std::move(assets) : LiveOpsAssetSet{};
    _onUpdateLiveOps.Invoke(available);
}

void LiveOpsManager::OnEventAddChemicals(int amount) {
    if (!isLiveOpsAvailable || amount <= 0) return;
    _chemicals += amount;
}

}  // namespace Game::LiveOps
