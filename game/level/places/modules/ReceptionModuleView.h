#pragma once
// Stand-in for the view of the reception and its guest queue: Init is where the real view collects its child
// views.
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class ReceptionModuleView : public Platform::MonoBehaviour {
public:
    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

}  // namespace Game::Level
