#pragma once
// An area in the world: its floors and walls (they grow with the hotel level once bought), the
// partitions to its neighbours, and its buy spot.
#include <vector>

#include "game/level/places/areas/HotelWallView.h"
#include "game/level/places/entities/EntityWithHudView.h"
#include "game/level/places/entities/ItemView.h"

namespace Game::Level {

class AreaView : public EntityWithHudView {
public:
    void Awake() override;
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView.Get(); }
    const std::vector<Platform::Handle<HotelWallView>>& HotelWalls() const { return _hotelWalls; }

    void HideFloors();
    void UpdateFloors(int lvl);
    void HideHidingWalls();
    void UpdateHidingWalls(int lvl);
    void HidePermanentWalls();
    void UpdatePermanentWalls(int lvl);

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<ItemView> _itemBuyUpdateView;
    Platform::Handle<Platform::GameObject> _floorsHolder, _hidingWallsHolder, _permanentWallsHolder;
    std::vector<Platform::Handle<ConstructionItemView>> _floorViews, _hidingWallsViews, _permanentWallsViews;
    std::vector<Platform::Handle<HotelWallView>> _hotelWalls;
};

}  // namespace Game::Level
