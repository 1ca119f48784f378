#pragma once
// The base of the game's scene components: the lifecycle of Behaviour plus per-frame routines.
// Routines stop when the behaviour is disabled (or its object deactivated) and when it is destroyed.
#include <vector>

#include "platform/async/Routine.h"
#include "platform/engine/Behaviour.h"

namespace Platform {

class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    // Runs the routine up to its first wait. Refused (error logged, empty result) while the
    // behaviour is not active and enabled.
    Async::Coroutine StartCoroutine(Async::Routine routine);
    void StopCoroutine(Async::Coroutine& routine);
    void StopAllCoroutines();
    int RunningCoroutineCount() const;

protected:
    void OnBeforeDisable() override { StopAllCoroutines(); }

private:
    std::vector<Async::Coroutine> _routines;
};

}  // namespace Platform
