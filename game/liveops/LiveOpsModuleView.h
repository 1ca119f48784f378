#pragma once
// The level's holder of the live event's bugs: Init collects every BugView below it once the
// level's scene and layout have loaded.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::LiveOps {

class BugView;

class LiveOpsModuleView : public Platform::MonoBehaviour {
public:
    void Init();
    bool IsInitialized() const { return _initialized; }

    std::vector<Platform::Handle<BugView>> BugViews;

private:
    bool _initialized = false;
};

}  // namespace Game::LiveOps
