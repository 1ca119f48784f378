#pragma once
// One mark of a tutorial step, placed in the level: it points at a target, which may carry a
// fill bar whose running empty finishes the step.
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class TutorialState;

class TutorialView : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Setup(TutorialState* state);

    // True once the target's fill bar has run empty (which also marks this view complete).
    bool CheckComplete();
    // Completes the owning step when the target's fill bar is empty.
    void End();
    void OnShow() { gameObject()->SetActive(true); }
    void OnHide() { gameObject()->SetActive(false); }
    Platform::GameObject* Target() const { return _target.Get(); }
    bool IsCompleted() const { return _completed; }

private:
    Platform::Handle<Platform::GameObject> _target;
    bool _completed = false;
    Platform::Handle<TutorialState> _state;
    bool _isSetup = false;
};

}  // namespace Game::UI
