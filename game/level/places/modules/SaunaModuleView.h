#pragma once
// The view of the level's saunas and tea rooms: Init collects their views, in scene order.
#include <vector>

#include "game/level/places/stations/SaunaView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class SaunaModuleView : public Platform::MonoBehaviour {
public:
    void Init();
    bool IsInitialized() const { return _initialized; }
    const std::vector<Platform::Handle<SaunaView>>& SaunaViews() const { return _saunaViews; }

private:
    bool _initialized = false;
    std::vector<Platform::Handle<SaunaView>> _saunaViews;
};

}  // namespace Game::Level
