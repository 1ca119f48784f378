#include "game/liveops/LiveOpsManager.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(LiveOpsManager);

void LiveOpsManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("LiveOpsCatchingEffectPrefab", LiveOpsCatchingEffectPrefab)
        .Field("LiveOpsCapturedEffectPrefab", LiveOpsCapturedEffectPrefab);
}

}  // namespace Game::LiveOps
