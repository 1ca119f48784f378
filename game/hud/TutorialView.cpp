/*
 * Finishes a tutorial step once its target's fill bar is empty: End checks the bar, goes through
 * the owning step to the controller and disables the step there.
 */
#include "game/hud/TutorialView.h"

#include "game/hud/TutorialCtl.h"
#include "game/hud/TutorialState.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Game::UI {

REGISTER_COMPONENT(TutorialView);

void TutorialView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_target", _target).Field("_completed", _completed);
}

void TutorialView::Setup(TutorialState* state) {
    _state = Platform::Handle<TutorialState>(state);
    _isSetup = true;
}

bool TutorialView::CheckComplete() {
    auto* target = _target.Get();
    auto* bar = target ? target->GetComponent<Platform::UI::Image>() : nullptr;
    // Without a target or an Image the view can't complete; a fill of 0.01 still counts as
    // running.
    if (!bar || bar->fillAmount() > 0) return false;
    _completed = true;
    return true;
}

void TutorialView::End() {
    if (!CheckComplete()) return;
    auto* state = _state.Get();
    auto* controller = state ? state->Controller() : nullptr;
    if (!controller) return;
    const auto steps = controller->TutorialStates();
    // The step doesn't hold its own number, so its position in the controller's list serves as the
    // index.
    for (int i = 0; i < static_cast<int>(steps.size()); ++i)
        if (steps[i] == state) controller->DisableTutorialAsync(i);
}

}  // namespace Game::UI
