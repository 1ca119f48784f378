/*
 * Starts coroutines for a behaviour and keeps their handles in _routines, so that disabling or
 * destroying it can stop them all.
 */
#include "platform/engine/MonoBehaviour.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Platform {

MonoBehaviour::~MonoBehaviour() {
    StopAllCoroutines();
}

Async::Coroutine MonoBehaviour::StartCoroutine(Async::Routine routine) {
    if (!isActiveAndEnabled() || IsDestroying()) {
        Debug::LogError(fmt::format("Coroutine couldn't be started because '{}' is not active", name()));
        return {};
    }
    // Finished handles are dropped here, not when they end, which is why RunningCoroutineCount
    // tests each one.
    std::erase_if(_routines, [](const Async::Coroutine& c) { return !c.IsRunning(); });
    auto state = routine.Start(name());
    Async::Coroutine handle(state);
    // A routine that ends before its first wait is not kept.
    if (handle.IsRunning()) _routines.push_back(handle);
    return handle;
}

void MonoBehaviour::StopCoroutine(Async::Coroutine& routine) {
    routine.Stop();
    std::erase(_routines, routine);
}

void MonoBehaviour::StopAllCoroutines() {
    // Detached first, so a change to _routines during a Stop cannot disturb this loop.
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& r : routines) r.Stop();
}

int MonoBehaviour::RunningCoroutineCount() const {
    int n = 0;
    for (auto& r : _routines)
        if (r.IsRunning()) ++n;
    return n;
}

}  // namespace Platform
