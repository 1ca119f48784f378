/*
 * Runs the callbacks of State components and switches between them by name. StateController::Setup
 * builds the name map from the listed handles, SetState looks up its target there, and Update
 * forwards to the current state. Handles are resolved at each use instead of keeping raw pointers.
 */
#include "kit/widgets/StateController.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(State);
REGISTER_COMPONENT(StateController);

void State::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_stateName", _stateName);
}

void State::Setup(Callback onEnter, Callback onUpdate, Callback onExit) {
    _onEnterState = std::move(onEnter);
    _onUpdateState = std::move(onUpdate);
    _onExitState = std::move(onExit);
}
void State::EnterState() {
    if (_onEnterState) _onEnterState();
}
void State::UpdateState() {
    if (_onUpdateState) _onUpdateState();
}
void State::ExitState() {
    if (_onExitState) _onExitState();
}

void StateController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lstStates", _lstStates);
}

void StateController::Setup() {
    // Entries are added or overwritten but not removed, so names from an earlier Setup stay in the
    // map.
    for (auto& h : _lstStates)
        if (State* s = h.Get()) _dctStates[s->StateName()] = h;
}

void StateController::SetState(const std::string& name) {
    if (name.empty()) {
        Platform::Debug::LogError("state name is empty " + name);
        return;
    }
    State* current = _curState.Get();
    if (current && current->StateName() == name) return;
    auto it = _dctStates.find(name);
    State* next = it == _dctStates.end() ? nullptr : it->second.Get();
    // Checked before the exit call, so an unknown name leaves the current state in place.
    if (!next) {
        Platform::Debug::LogError("Not found state " + name);
        return;
    }
    // The old state is still current during its exit callback; the new one is already current when
    // its enter callback runs, and OnChangeState comes last.
    if (current) current->ExitState();
    _curState = next;
    next->EnterState();
    if (OnChangeState) OnChangeState(current, next);
}

void StateController::Update() {
    if (State* s = _curState.Get()) s->UpdateState();
}

}  // namespace Brisko::Utils
