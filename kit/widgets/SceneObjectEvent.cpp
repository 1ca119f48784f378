/*
 * Counts the object's enablings and disablings and fires an event on each side while its count and
 * call budget allow. The sides share only the threshold; each has its own counter, budget and
 * event, which the first added listener creates.
 */
#include "kit/widgets/SceneObjectEvent.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(SceneObjectEvent);

void SceneObjectEvent::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_countCheck", _countCheck)
        .Field("_countEnableCall", _countEnableCall)
        .Field("_countDisableCall", _countDisableCall);
}

void SceneObjectEvent::OnEnable() {
    if (_countEnable >= _countCheck && _countEnableCall > 0 && EnableAction) {
        --_countEnableCall;
        EnableAction->Invoke();
    }
    // Counted after the test: with _countCheck at 1 the first enabling sees 0 and stays silent,
    // the second sees 1 and fires.
    ++_countEnable;
}

void SceneObjectEvent::OnDisable() {
    // Without a listener the budget is not spent, so a callback added later can still fire.
    if (_countDisable >= _countCheck && _countDisableCall > 0 && DisableAction) {
        --_countDisableCall;
        DisableAction->Invoke();
    }
    ++_countDisable;
}

void SceneObjectEvent::AddEnableActionEvent(Action::Listener callback) {
    if (!EnableAction) EnableAction.emplace();
    EnableAction->AddListener(std::move(callback));
}

void SceneObjectEvent::AddDisableActionEvent(Action::Listener callback) {
    if (!DisableAction) DisableAction.emplace();
    DisableAction->AddListener(std::move(callback));
}

}  // namespace Brisko::Utils
