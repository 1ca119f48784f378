/*
 * Spawns the guide arrow under the player's view and keeps it aimed. Initialize subscribes to the
 * timer tick and to the onboarding controller's progress event; both lead to
 * UpdateGuideArrowTarget, and Dispose undoes the subscriptions and destroys the arrow. The arrow
 * is held by a handle, and while that is null re-aiming does nothing.
 */
#include "game/hud/PlayerGuideArrowManager.h"

#include "game/hud/PlayerGuideArrow.h"
#include "game/level/characters/PlayerController.h"
#include "game/progression/OnboardingQuestController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game::UI {

using Game::Progression::OnboardingQuestController;

namespace {
OnboardingQuestController* Onboarding() {
    return OnboardingQuestController::IsInstanceValid() ? OnboardingQuestController::Instance() : nullptr;
}
}  // namespace

void PlayerGuideArrowManager::Initialize() {
    _initialized = true;
    SpawnArrow();
    if (_timer) _timer->HALF_SECOND_TICK() += {this, &PlayerGuideArrowManager::UpdateGuideArrowTarget};
    if (auto* onboarding = Onboarding())
        onboarding->OnProgressChanged() += {this, &PlayerGuideArrowManager::OnOnboardingQuestChanged};
}

void PlayerGuideArrowManager::SpawnArrow() {
    // Any missing piece means no arrow, and the tick does not try again, so the player and its
    // view must exist before Initialize.
    if (_guideArrowPrefab.empty() || !_gameManager || !_gameManager->Player) return;
    auto* view = _gameManager->Player->View();
    if (!view) return;
    auto tmpl = _guideArrowPrefab.Get();
    if (!tmpl) return;
    Platform::GameObject* go = Platform::Object::Instantiate(*tmpl, view->transform());
    auto* arrow = go ? go->GetComponent<PlayerGuideArrow>() : nullptr;
    if (!arrow) {
        // An instance without the arrow component would otherwise stay under the player with
        // nothing holding it.
        if (go) Platform::Object::Destroy(go);
        return;
    }
    go->transform()->SetLocalPosition({0, 0, 0});
    arrow->Initialize();
    _arrow = Platform::Handle<PlayerGuideArrow>(arrow);
    // Aims at once instead of waiting for the first tick.
    UpdateGuideArrowTarget();
}

void PlayerGuideArrowManager::UpdateGuideArrowTarget() {
    auto* arrow = _arrow.Get();
    if (!arrow) return;
    auto* onboarding = Onboarding();
    const auto targets =
        onboarding ? onboarding->GetPanTargetTransform() : std::vector<Platform::Transform*>{};
    if (!targets.empty()) {
        // Passing the same target on every tick is fine, as SetTarget starts a turn only when the
        // target changes.
        arrow->SetTarget(targets.front());
    } else {
        arrow->ClearTarget();
    }
}

void PlayerGuideArrowManager::OnOnboardingQuestChanged(OnboardingQuestController*,
                                                       Orl::Config::OnboardingQuestData*) {
    UpdateGuideArrowTarget();
}

void PlayerGuideArrowManager::Dispose() {
    // Both events hold a pointer to this object, so Dispose must run before the object goes away.
    if (_timer) _timer->HALF_SECOND_TICK() -= {this, &PlayerGuideArrowManager::UpdateGuideArrowTarget};
    if (auto* onboarding = Onboarding())
        onboarding->OnProgressChanged() -= {this, &PlayerGuideArrowManager::OnOnboardingQuestChanged};
    if (auto* arrow = _arrow.Get()) Platform::Object::Destroy(arrow->gameObject());
    _arrow = {};
    _initialized = false;
}

}  // namespace Game::UI
