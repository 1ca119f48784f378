/*
 * Ties a tutorial step to its controller and its views: Setup keeps the controller and hands this
 * step to each view, which later goes through it to reach the controller.
 */
#include "game/hud/TutorialState.h"

#include "game/hud/TutorialCtl.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(TutorialState);

void TutorialState::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_completed", _completed).Field("_views", _views);
}

void TutorialState::Setup(TutorialCtl* controller) {
    _controller = Platform::Handle<TutorialCtl>(controller);
    for (auto* view : Views()) view->Setup(this);
    _isSetup = true;
}

std::vector<TutorialView*> TutorialState::Views() const {
    std::vector<TutorialView*> views;
    // Empty handles are left out, so positions in the result may differ from those in _views.
    for (auto& h : _views)
        if (auto* view = h.Get()) views.push_back(view);
    return views;
}

}  // namespace Game::UI
