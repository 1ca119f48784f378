#include "game/liveops/UILiveOpsController.h"

#include <algorithm>
#include <string>

#include "game/liveops/LiveOpsManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(UILiveOpsController);

void UILiveOpsController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_txtProgress", _txtProgress).Field("_imgProgress", _imgProgress);
}

void UILiveOpsController::SetUp() {
    const bool available =
        LiveOpsManager::IsInstanceValid() && LiveOpsManager::Instance()->isLiveOpsAvailable;
    gameObject()->SetActive(available);
}

void UILiveOpsController::SetTxtProgressPoison(int count) {
    if (auto* label = _txtProgress.Get())
        label->SetText(std::to_string(count) + "/" + std::to_string(kPoisonGoal));
    if (auto* bar = _imgProgress.Get())
        bar->SetFillAmount(std::clamp(static_cast<float>(count) / kPoisonGoal, 0.f, 1.f));
}

}  // namespace Game::LiveOps
