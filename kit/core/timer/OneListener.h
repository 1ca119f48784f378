#pragma once
// A list of callbacks that tolerates callbacks adding and removing listeners while it dispatches.
// Removal empties a slot (no shifting while a dispatch walks the list); the list is compacted once
// after the dispatch. Dispatch allocates nothing, and a listener whose method needs no virtual
// lookup costs one call from a flat array of {function, object}.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/Delegate.h"

namespace Game::Core {

template <class T>
class BaseOneListener {
public:
    using Callback = T;

    void Add(const T& action) {
        if (!action) return;
        auto it = std::find(_list.begin(), _list.end(), action);
        if (it == _list.end()) {
            Append(action);
            ++_count;
            return;
        }
        // Already there: the only listener stays put; otherwise it moves behind the others.
        if (_count == 1) return;
        Empty(static_cast<std::size_t>(it - _list.begin()));
        Append(action);
    }

    void Remove(const T& action) {
        if (!action) return;
        auto it = std::find(_list.begin(), _list.end(), action);
        if (it == _list.end()) return;
        Empty(static_cast<std::size_t>(it - _list.begin()));
        --_count;
    }

    void RemoveAll() {
        _list.clear();
        _calls.clear();
        _count = 0;
    }

    bool Contains(const T& action) const {
        return action && std::find(_list.begin(), _list.end(), action) != _list.end();
    }

    // Live listeners.
    int Count() const { return _count; }

    // The raw list, empty slots included.
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }
    std::size_t SlotCount() const { return _list.size(); }

    // Keeps the list from reallocating while listeners subscribe (a dispatch never allocates anyway).
    void Reserve(std::size_t n) {
        _list.reserve(n);
        _calls.reserve(n);
    }

protected:
    template <class... A>
    void Dispatch(A&... args) {
        if (_count == 0) return;
        const std::size_t n = _list.size();
        ++_depth;
        // An exception from a listener ends the dispatch without compaction; the list stays valid.
        struct DepthGuard {
            int& depth;
            ~DepthGuard() { --depth; }
        } guard{_depth};
        for (std::size_t i = 0; i < n && i < _calls.size(); ++i) {
            // Read before the call: the call may add listeners and move both arrays.
            const Call call = _calls[i];
            if (call.fn) {
                call.fn(call.self, args...);
                continue;
            }
            const T& slot = _list[i];
            if (!slot) continue;
            if (slot.OwnsCallable()) {
                // A lambda may be removed (and freed) by its own call: keep it alive through a copy.
                const T action = slot;
                action(args...);
            } else {
                slot(args...);
            }
        }
        // Only the outermost dispatch compacts: an inner one would shift the slots the outer one walks.
        if (_depth == 1 && static_cast<std::size_t>(_count) != _list.size()) Compact();
    }

private:
    using Direct = typename T::Direct;
    // The hot half of a slot: what the dispatch calls. Empty for listeners called through the
    // delegate (lambdas, free functions, virtual methods) and for emptied slots.
    struct Call {
        Direct fn = nullptr;
        void* self = nullptr;
    };

    void Append(const T& action) {
        _list.push_back(action);
        _calls.push_back({action.DirectCall(), action.DirectSelf()});
    }
    void Empty(std::size_t i) {
        _list[i] = T{};
        _calls[i] = {};
    }
    void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _list.size(); ++i) {
            if (!_list[i]) continue;
            if (kept != i) {
                _list[kept] = std::move(_list[i]);
                _calls[kept] = _calls[i];
            }
            ++kept;
        }
        _list.resize(kept);
        _calls.resize(kept);
    }

    std::vector<T> _list;
    std::vector<Call> _calls;
    int _count = 0;
    int _depth = 0;
};

// OneListener<> carries callbacks without arguments; OneListener<A, B...> callbacks of those arguments.
template <class... Args>
class OneListener : public BaseOneListener<Platform::Delegate<void(Args...)>> {
public:
    void Invoke(Args... args) { this->Dispatch(args...); }
};

// The public face of a listener list as an event: subscribers may add and remove, not invoke.
//   timer.TICK() += {this, &CashModule::OnTick};
//   timer.TICK() -= {this, &CashModule::OnTick};
template <class... Args>
class Event {
public:
    using Callback = Platform::Delegate<void(Args...)>;

    explicit Event(OneListener<Args...>& listener) : _listener(&listener) {}

    void Add(const Callback& action) const { _listener->Add(action); }
    void Remove(const Callback& action) const { _listener->Remove(action); }
    const Event& operator+=(const Callback& action) const {
        Add(action);
        return *this;
    }
    const Event& operator-=(const Callback& action) const {
        Remove(action);
        return *this;
    }
    bool Contains(const Callback& action) const { return _listener->Contains(action); }
    int Count() const { return _listener->Count(); }

private:
    OneListener<Args...>* _listener;
};

}  // namespace Game::Core
