/*
 * Keeps a list of weakly held toggles and enforces that one being on turns the rest off. The rule
 * is carried out through the toggles' own setters, which ask this group in turn whether any member
 * is still on. Callbacks can therefore change or destroy members midway, so the loops that switch
 * toggles work on copied handles.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/ui/Toggle.h"

namespace Platform::UI {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& h : _toggles)
        if (Toggle* t = h.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (auto& h : _toggles)
        if (h.Get() == toggle) return;
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also sweeps out handles whose toggle is gone.
    std::erase_if(_toggles, [&](const Handle<Toggle>& h) { return !h.IsAlive() || h.Get() == toggle; });
}

// The toggle must already be on: in an active group that forbids switching off, the last other
// member would otherwise turn itself back on.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    auto members = Toggles();  // a callback may change the membership
    if (std::find(members.begin(), members.end(), toggle) == members.end()) {
        Debug::LogError("[ToggleGroup] " + name() + ": toggle '" + (toggle ? toggle->name() : "null") +
                        "' is not a member");
        return;
    }
    std::vector<Handle<Toggle>> others;
    for (Toggle* t : members)
        if (t != toggle) others.emplace_back(t);
    for (auto& h : others) {
        Toggle* t = h.Get();
        // An earlier callback in this loop may have destroyed this member.
        if (!t) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& h : _toggles)
        if (Toggle* t = h.Get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Puts the flag back on every way out of the function, which also overrides any value a
    // callback gives it meanwhile.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{allowSwitchOff, allowSwitchOff};
    // Without this the last member on would switch itself back on.
    allowSwitchOff = true;
    std::vector<Handle<Toggle>> members;
    for (Toggle* t : Toggles()) members.emplace_back(t);
    for (auto& h : members) {
        Toggle* t = h.Get();
        if (!t) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::EnsureValidState() {
    auto members = Toggles();
    if (members.empty()) return;
    // With members off, on, on, the second stays on and the third goes off with its callback.
    if (Toggle* first = GetFirstActiveToggle()) {
        NotifyToggleOn(first);
        return;
    }
    if (!allowSwitchOff) members.front()->SetIsOn(true);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::VisitFields(FieldVisitor& v) {
    v.Field("allowSwitchOff", allowSwitchOff);
}

REGISTER_COMPONENT(ToggleGroup);

}  // namespace Platform::UI
