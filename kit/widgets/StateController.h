#pragma once
// A machine of named State components: one current state, changed by name; the current state's
// update callback runs every frame.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/widgets/State.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::Utils {

class StateController : public Platform::MonoBehaviour {
public:
    // Old state (none at the first change) and new state.
    std::function<void(State*, State*)> OnChangeState;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    // Maps the listed states by name (a later state of the same name wins). Must run before SetState.
    void Setup();
    void SetState(const std::string& name);
    State* CurState() const { return _curState.Get(); }

    void AddState(State* s) { _lstStates.emplace_back(s); }

private:
    std::vector<Platform::Handle<State>> _lstStates;
    std::map<std::string, Platform::Handle<State>> _dctStates;
    Platform::Handle<State> _curState;
};

}  // namespace Brisko::Utils
