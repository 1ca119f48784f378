/*
 * Calls a list of unowned observer pointers in order when the model changes, and lets them add or
 * remove observers from inside the callback. _count tracks the live observers, while the list can
 * also hold emptied slots until a dispatch compacts it.
 */
#include "kit/core/Observable.h"

#include <algorithm>

namespace Core {

void Observable::SetChanged() {
    _isChanged = true;
    if (_count == 0) return;
    // Observers added during the dispatch land beyond n and wait for the next change; the second
    // bound ends the walk if Clear empties the list.
    const std::size_t n = _observers.size();
    ++_depth;
    struct DepthGuard {
        int& depth;
        // Runs even when an observer throws, so _depth cannot stay raised and block later
        // compaction.
        ~DepthGuard() { --depth; }
    } guard{_depth};
    for (std::size_t i = 0; i < n && i < _observers.size(); ++i) {
        if (IObserver* observer = _observers[i]) observer->OnObjectChanged(this);
    }
    // Only the outermost dispatch compacts: a nested one would shift the slots the outer one walks.
    if (_depth == 1 && static_cast<std::size_t>(_count) != _observers.size())
        _observers.erase(std::remove(_observers.begin(), _observers.end(), nullptr), _observers.end());
}

void Observable::AddObserver(IObserver* observer) {
    if (observer == nullptr) return;
    auto it = std::find(_observers.begin(), _observers.end(), observer);
    if (it == _observers.end()) {
        _observers.push_back(observer);
        ++_count;
        OnObserversChanged(_count);
        return;
    }
    // Adding a known observer moves it to the end: [A, B] plus A becomes [null, B, A], with _count
    // still 2 and no OnObserversChanged. A lone observer has nobody to move behind.
    if (_count == 1) return;
    *it = nullptr;
    _observers.push_back(observer);
}

void Observable::RemoveObserver(IObserver* observer) {
    if (observer == nullptr) return;
    auto it = std::find(_observers.begin(), _observers.end(), observer);
    if (it == _observers.end()) return;
    *it = nullptr;
    --_count;
    OnObserversChanged(_count);
}

void Observable::Clear() {
    _observers.clear();
    _count = 0;
    OnObserversChanged(0);
}

}  // namespace Core
