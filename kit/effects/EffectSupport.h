#pragma once
// What the kit's effect components share: an event with several listeners, a colour target
// reached through a getter and a setter (UI images and texts plug in through it), and a guard
// that stops a tween once the component it belongs to is gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"

namespace Brisko::Utils {

class EffectEvent {
public:
    int AddListener(std::function<void()> listener) {
        _listeners.push_back({++_nextId, std::move(listener)});
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    // Listeners may add or remove listeners while being called.
    void Invoke() const {
        const auto copy = _listeners;
        for (const auto& [id, fn] : copy)
            if (fn) fn();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _nextId = 0;
};

struct ColorTarget {
    std::function<Platform::Color()> get;
    std::function<void(const Platform::Color&)> set;
};

// Ties the tween to the component's life: it stops, untouched and without callbacks, once the
// component is destroyed.
inline void BindToOwner(Platform::Tweening::Tween& tween, const Platform::Component* owner) {
    Platform::Handle<const Platform::Component> h(owner);
    tween.SetTarget(owner->GetInstanceID(), [h] { return h.Get() != nullptr && !h->IsDestroying(); });
}

// Kills a held tween (no completion) and forgets it.
template <class Ptr>
void KillTween(Ptr& tween) {
    if (tween) {
        tween->Kill();
        tween.reset();
    }
}

}  // namespace Brisko::Utils
