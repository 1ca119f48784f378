#pragma once
// Keeps at most one of its toggles on. Unless switching off is allowed, one stays on: the last one
// that is on cannot be turned off by a click or by code.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace Platform::UI {

class Toggle;

class ToggleGroup : public Platform::Behaviour {
public:
    bool allowSwitchOff = false;

    // Turns every other member off (with or without their callbacks).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    // The members that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Every member off, even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off not allowed and none on, the first member comes on; of several that are
    // on, the first stays on.
    void EnsureValidState();

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    std::vector<Toggle*> Toggles() const;

    void Start() override;
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Platform::Handle<Toggle>> _toggles;
};

}  // namespace Platform::UI
