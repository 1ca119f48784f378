#pragma once
// The view of the level's foot massages: Init collects their views, in scene order.
#include <vector>

#include "game/level/places/stations/FishFootMassageView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class FishFootMassageModuleView : public Platform::MonoBehaviour {
public:
    void Init();
    bool IsInitialized() const { return _initialized; }
    const std::vector<Platform::Handle<FishFootMassageView>>& FishFootMassageViews() const { return _views; }

private:
    bool _initialized = false;
    std::vector<Platform::Handle<FishFootMassageView>> _views;
};

}  // namespace Game::Level
