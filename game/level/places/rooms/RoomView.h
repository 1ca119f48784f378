#pragma once
// A guest room in the world: walls per level, the meshes shown once bought, and its buy spot.
#include "game/level/places/cash/CashPileView.h"
#include "game/level/places/entities/PlaceWithWallsView.h"

namespace Game::Level {

class RoomView : public PlaceWithWallsView {
public:
    // The interior look of a decor variant (the first when it has no variants).
    ConstructionItemView* Inside() const { return _inside.Get(); }
    // The pile that shows the stay fees left in the room; none in a template without one.
    CashPileView* CashPile() const { return _cashPile.Get(); }
    // The dimmed light while a guest is inside, and the sign while the room waits for cleaning;
    // a template without them shows neither.
    void SetDarkLight(bool on);
    void SetCleaningSign(bool on);
    void Awake() override;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::GameObject> _lightDark, _cleaningSign;
    Platform::Handle<ConstructionItemView> _inside;
    Platform::Handle<CashPileView> _cashPile;
};

}  // namespace Game::Level
