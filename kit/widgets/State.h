/*
 * Stores a name and three optional callbacks and runs each only when told to. It does not track
 * whether it is the current state; StateController decides that and the order of the calls.
 */
#pragma once
// A named state of a StateController, with enter, update and exit callbacks.
#include <functional>
#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace Brisko::Utils {

class State : public Platform::MonoBehaviour {
public:
    using Callback = std::function<void()>;

    void VisitFields(Platform::FieldVisitor& v) override;

    const std::string& StateName() const { return _stateName; }
    // StateController maps names during its Setup, so a state renamed later is not found under the
    // new name until Setup runs again.
    void SetStateName(std::string name) { _stateName = std::move(name); }

    void Setup(Callback onEnter, Callback onUpdate, Callback onExit);
    void EnterState();
    void UpdateState();
    void ExitState();
    bool HasExit() const { return static_cast<bool>(_onExitState); }

private:
    std::string _stateName;
    Callback _onEnterState, _onUpdateState, _onExitState;
};

}  // namespace Brisko::Utils
