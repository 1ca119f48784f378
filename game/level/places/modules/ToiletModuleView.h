#pragma once
// The view of the level's toilet blocks: Init collects the toilet views placed under the level, in
// scene order (saunas and tea rooms, which extend the toilet view, are not among them).
#include <vector>

#include "game/level/places/stations/ToiletView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class ToiletModuleView : public Platform::MonoBehaviour {
public:
    void Init();
    bool IsInitialized() const { return _initialized; }
    const std::vector<Platform::Handle<ToiletView>>& ToiletViews() const { return _toiletViews; }

private:
    bool _initialized = false;
    std::vector<Platform::Handle<ToiletView>> _toiletViews;
};

}  // namespace Game::Level
