#pragma once
// A place with a buy and upgrade spot and a holder of its meshes.
#include "game/level/places/entities/EntityWithHudView.h"
#include "game/level/places/entities/ItemView.h"

namespace Game::Level {

class PlaceView : public EntityWithHudView {
public:
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView.Get(); }
    Platform::GameObject* MeshesHolder() const { return _meshesHolder.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    Platform::Handle<ItemView> _itemBuyUpdateView;
    Platform::Handle<Platform::GameObject> _meshesHolder;
};

}  // namespace Game::Level
