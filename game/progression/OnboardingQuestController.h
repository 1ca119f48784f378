#pragma once
// Stand-in for the onboarding quests: none yet.
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Progression {

class OnboardingQuestController : public Dask::Utils::ManualSingletonMono<OnboardingQuestController> {
public:
    void Initialize() {}
};

}  // namespace Game::Progression
