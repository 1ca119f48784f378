#pragma once
// Stand-in for the view of the live event's bugs in the level: Init is where the real view collects its child
// views.
#include "platform/engine/MonoBehaviour.h"

namespace Game::LiveOps {

class LiveOpsModuleView : public Platform::MonoBehaviour {
public:
    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace Game::LiveOps
