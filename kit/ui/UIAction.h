#pragma once
// The start or finish notification of a button, popup, view or animated component: listeners
// bound in code or on the template, a callback taking the source object, and an optional sound.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"

namespace Platform {
class GameObject;
}

namespace Dask::UI {

class UIAction {
public:
    using Listener = std::function<void()>;
    using SourceAction = std::function<void(Platform::GameObject*)>;

    std::vector<Listener> Event;
    SourceAction Action = [](Platform::GameObject*) {};
    std::string AudioName;

    bool HasBoundEvent() const { return !Event.empty(); }
    int BoundEventListenerCount() const { return static_cast<int>(Event.size()); }

    void Invoke(Platform::GameObject* source, bool invokeEvent, bool invokeAction, bool playSound);
    void PlaySound() const;
    void InvokeBoundEvent();
    void InvokeAction(Platform::GameObject* source);
    UIAction& SetAction(SourceAction action) {
        Action = std::move(action);
        return *this;
    }
    void Reset() { *this = UIAction{}; }
    void VisitFields(Platform::FieldVisitor& v) { v.Field("AudioName", AudioName); }
};

}  // namespace Dask::UI
