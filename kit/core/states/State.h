#pragma once
// One state of a state machine. Receives what it needs through injectable fields (INJECT_FIELDS),
// subscribes to ticks in Initialize and unsubscribes in Dispose.
#include "kit/core/IDisposable.h"
#include "kit/core/injection/Inject.h"

namespace Game::Core {

class State : public IDisposable, public Injection::Injectable {
public:
    virtual void Initialize() = 0;
    void Dispose() override = 0;
};

}  // namespace Game::Core
