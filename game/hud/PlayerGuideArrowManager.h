#pragma once
// Puts the guide arrow above the player and re-aims it at the onboarding quest's first pan target
// on the 0.2-second tick (the arrow itself does only the cheap per-frame work).
#include "game/core/level/GameManager.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ResourceRef.h"

namespace Game::Progression {
class OnboardingQuestController;
}
namespace Orl::Config {
class OnboardingQuestData;
}

namespace Game::UI {

class PlayerGuideArrow;

class PlayerGuideArrowManager {
public:
    PlayerGuideArrowManager() = default;
    PlayerGuideArrowManager(Game::GameManager* gameManager, Game::Core::Timer* timer,
                            Platform::TemplateRef guideArrowPrefab)
        : _gameManager(gameManager), _timer(timer), _guideArrowPrefab(std::move(guideArrowPrefab)) {}
    virtual ~PlayerGuideArrowManager() = default;

    Game::GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Platform::TemplateRef _guideArrowPrefab;

    void Initialize();
    void SpawnArrow();
    void UpdateGuideArrowTarget();
    void OnOnboardingQuestChanged(Game::Progression::OnboardingQuestController* sender,
                                  Orl::Config::OnboardingQuestData* quest);
    virtual void Dispose();
    bool IsInitialized() const { return _initialized; }
    PlayerGuideArrow* Arrow() const { return _arrow.Get(); }

private:
    Platform::Handle<PlayerGuideArrow> _arrow;
    bool _initialized = false;
};

}  // namespace Game::UI
