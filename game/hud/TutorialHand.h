#pragma once
// Stand-in for the tutorial hand: hiding deactivates its hand object.
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

class TutorialHand : public Dask::Utils::ManualSingletonMono<TutorialHand> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Hide() {
        if (auto* hand = _hand.Get()) hand->SetActive(false);
    }

private:
    Platform::Handle<Platform::GameObject> _hand;
};

}  // namespace Game::UI
