#pragma once
// A listener list for UI callbacks (a button's click, a slider's new value). Listeners may add or
// remove listeners, themselves included, while being called; those changes count from the next call.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Delegate.h"

namespace Platform::UI {

template <class... Args>
class UIEvent {
public:
    using Listener = Platform::Delegate<void(Args...)>;

    void AddListener(Listener l) {
        if (l) Mutable().push_back(std::move(l));
    }
    // Removes the first listener equal to l (the same member on the same object, or a copy).
    void RemoveListener(const Listener& l) {
        auto& v = Mutable();
        for (auto it = v.begin(); it != v.end(); ++it)
            if (*it == l) {
                v.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { _listeners.reset(); }
    int ListenerCount() const { return _listeners ? static_cast<int>(_listeners->size()) : 0; }

    void Invoke(Args... args) const {
        // Calls run on a snapshot, so edits during the call don't disturb it.
        auto snapshot = _listeners;
        if (!snapshot) return;
        for (auto& l : *snapshot) l(args...);
    }

private:
    std::vector<Listener>& Mutable() {
        if (!_listeners)
            _listeners = std::make_shared<std::vector<Listener>>();
        else if (_listeners.use_count() > 1)
            _listeners = std::make_shared<std::vector<Listener>>(*_listeners);  // copy on write during a call
        return *_listeners;
    }
    std::shared_ptr<std::vector<Listener>> _listeners;
};

}  // namespace Platform::UI
