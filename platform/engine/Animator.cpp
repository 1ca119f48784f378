/*
 * Keeps the record that Play, the setters and the triggers write and a view reads back. Writers
 * reach a layer through At, which grows the list on demand, while the const readers never grow it
 * and answer an empty name or 0 for a layer that isn't there. Update feeds the frame's delta to
 * Step, which moves the time of the layers that have a state.
 */
#include "platform/engine/Animator.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Platform {

REGISTER_COMPONENT(Animator);

namespace {
// CurrentState returns a reference, so its fallback has to be a string that outlives the call.
const std::string& Empty() {
    static const std::string e;
    return e;
}
}  // namespace

// A negative index means layer 0 here, though the const readers treat it as absent. The reference
// holds only until the list next grows, so don't keep it across another At.
Animator::Layer& Animator::At(int layer) {
    if (layer < 0) layer = 0;
    if (static_cast<size_t>(layer) >= _layers.size()) {
        _layers.resize(static_cast<size_t>(layer) + 1);
        // A layer made on demand starts silent, as an unset editor layer would.
        for (size_t i = 1; i < _layers.size(); ++i)
            if (_layers[i].state.empty() && i == static_cast<size_t>(layer)) _layers[i].weight = 0;
    }
    return _layers[static_cast<size_t>(layer)];
}

// Playing the state that is already current restarts it at normalizedTime; the layer's weight is
// left as it was.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Layer& l = At(layer);
    l.state = std::string(state);
    l.normalizedTime = normalizedTime;
}

const std::string& Animator::CurrentState(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= _layers.size()) return Empty();
    return _layers[static_cast<size_t>(layer)].state;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= _layers.size()) return 0;
    return _layers[static_cast<size_t>(layer)].normalizedTime;
}

void Animator::SetLayerWeight(int layer, float weight) {
    At(layer).weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= _layers.size()) return 0;
    return _layers[static_cast<size_t>(layer)].weight;
}

// A name is listed at most once, so setting a trigger twice before it is taken still gives a
// single successful ConsumeTrigger.
void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) _triggers.emplace_back(name);
}
void Animator::ResetTrigger(std::string_view name) {
    std::erase(_triggers, std::string(name));
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}
bool Animator::ConsumeTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) return false;
    ResetTrigger(name);
    return true;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = _floats.find(std::string(name));
    return it == _floats.end() ? 0.0f : it->second;
}
bool Animator::GetBool(std::string_view name) const {
    auto it = _bools.find(std::string(name));
    return it != _bools.end() && it->second;
}
int Animator::GetInteger(std::string_view name) const {
    auto it = _ints.find(std::string(name));
    return it == _ints.end() ? 0 : it->second;
}

void Animator::Step(float dt) {
    // Written as !(dt > 0) so that a NaN delta is turned away as well as zero and negative ones; a
    // stateLength of 0 would divide by zero below.
    if (!(dt > 0) || stateLength <= 0) return;
    for (Layer& l : _layers)
        if (!l.state.empty()) l.normalizedTime += dt * speed / stateLength;
}

void Animator::Update() {
    Step(Time::deltaTime());
}

void Animator::VisitFields(FieldVisitor& v) {
    v.Field("speed", speed).Field("stateLength", stateLength);
}

}  // namespace Platform
