#pragma once
// A place whose walls show per level: one look while it waits to be bought, another once bought.
#include <vector>

#include "game/level/places/entities/ConstructionItemView.h"
#include "game/level/places/entities/PlaceView.h"

namespace Game::Level {

class PlaceWithWallsView : public PlaceView {
public:
    ConstructionItemView* OutsideWalls() const { return _outsideWalls.Get(); }
    void Awake() override;
    void HideWallsHiddenState();
    void UpdateWallsHiddenState(int lvl);
    void HideWallsPurchasedState();
    void UpdateWallsPurchasedState(int lvl);
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    Platform::Handle<ConstructionItemView> _outsideWalls;
    Platform::Handle<Platform::GameObject> _wallsHiddenStateHolder, _wallsPurchasedStateHolder;
    std::vector<Platform::Handle<ConstructionItemView>> _wallsHiddenState, _wallsPurchasedState;
};

}  // namespace Game::Level
