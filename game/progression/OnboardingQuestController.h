#pragma once
// Stand-in for the onboarding quests: none yet. It already answers the guide arrow's questions
// (where the current quest wants the player to go, and when that changes), with no target.
#include <vector>

#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace Game::Progression {

class OnboardingQuestController : public Dask::Utils::ManualSingletonMono<OnboardingQuestController> {
public:
    void Initialize() {}
    // The places the current quest points at, first one first (destroyed ones left out).
    std::vector<Platform::Transform*> GetPanTargetTransform() const {
        std::vector<Platform::Transform*> out;
        for (const auto& t : _panTargets)
            if (auto* p = t.Get()) out.push_back(p);
        return out;
    }
    void SetPanTargets(std::vector<Platform::Handle<Platform::Transform>> targets) {
        _panTargets = std::move(targets);
        _progressChanged.Invoke();
    }
    Game::Core::Event<> OnProgressChanged() { return Game::Core::Event<>(_progressChanged); }

private:
    std::vector<Platform::Handle<Platform::Transform>> _panTargets;
    Game::Core::OneListener<> _progressChanged;
};

}  // namespace Game::Progression
