#pragma once
// Records what a character is animating, by name: the playing state and its normalised time, the
// layer weights, the triggers set and not yet taken, and float, int and bool parameters. There are
// no clips: a view reads the state and poses its own transforms, and tests observe the same record.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Platform {

class Animator : public Behaviour {
public:
    // Starts a state from the given normalised time (0 = its start); layer 0 unless told.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void CrossFade(std::string_view state, float /*duration*/, int layer = 0) { Play(state, layer, 0); }
    const std::string& CurrentState(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return CurrentState(layer) == state; }
    // Time in the current state over its length; grows past 1 for looping states.
    float NormalizedTime(int layer = 0) const;

    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    int layerCount() const { return static_cast<int>(_layers.size()); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Takes a set trigger (the way a transition would consume it): true when it was set.
    bool ConsumeTrigger(std::string_view name);

    void SetFloat(std::string_view name, float v) { _floats[std::string(name)] = v; }
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool v) { _bools[std::string(name)] = v; }
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int v) { _ints[std::string(name)] = v; }
    int GetInteger(std::string_view name) const;

    float speed = 1;
    float stateLength = 1;  // seconds per state cycle

    // Advances the normalised times by dt seconds.
    void Step(float dt);
    void Update() override;
    void VisitFields(FieldVisitor& v) override;

private:
    struct Layer {
        std::string state;
        float normalizedTime = 0;
        float weight = 1;
    };
    Layer& At(int layer);

    std::vector<Layer> _layers{Layer{}};
    std::vector<std::string> _triggers;
    std::unordered_map<std::string, float> _floats;
    std::unordered_map<std::string, bool> _bools;
    std::unordered_map<std::string, int> _ints;
};

}  // namespace Platform
