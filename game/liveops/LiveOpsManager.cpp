#include "game/liveops/LiveOpsManager.h"

#include <utility>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "platform/engine/FieldVisitor.h"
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
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    auto* model = gm ? gm->Model : nullptr;
    if (!model) return;
    model->SaveChemicalCount(Game::Domain::GameModel::SaturatingAdd(model->LoadChemicalCount(), amount));
    model->SetChanged();
}

void LiveOpsManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("LiveOpsCatchingEffectPrefab", LiveOpsCatchingEffectPrefab)
        .Field("LiveOpsCapturedEffectPrefab", LiveOpsCapturedEffectPrefab);
}

}  // namespace Game::LiveOps
