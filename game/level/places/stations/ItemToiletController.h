#pragma once
// A station spot that counts visits: a toilet cabin, a sauna or tea-room seat, a foot-massage seat or
// towel shelf. It serves VisitsCountMax visits, then is empty until one supply item arrives. A guest
// leaving it raises UNIT_LEFT_TOILET_CABINE; the place takes the fee then.
#include <string>

#include "game/level/places/entities/ItemController.h"
#include "game/level/places/stations/ItemToiletCabineView.h"

namespace Game::Level {

class ItemToiletController : public ItemController {
public:
    ItemToiletController(Platform::Transform* transform, float radius, ItemType type,
                         ItemToiletCabineView* view, std::string id, int area);

    std::string ID;
    float StayDuration = 0;
    int VisitsCount = 0;
    int VisitsCountMax = 0;

    // Visits are left before the next refill. Hides the spot's own flag on purpose: the flag is
    // kept equal to it (SetVisitsCount), so code that reads the spot as a plain ItemController agrees.
    bool IsAvailable() const { return VisitsCount < VisitsCountMax; }
    void SetVisitsCount(int count);

    ItemToiletCabineView* View() const { return _view.Get(); }
    // Where a guest walks to: the view's customer point at height 0, else the spot itself.
    Platform::Vector3 CustomerPosition() const;
    Platform::Vector3 GetPosition() const override;

private:
    Platform::Handle<ItemToiletCabineView> _view;
};

// The text of a spot kind in ids ("DropInventoryToilet"): ids are saved keys, so these never change.
std::string ItemTypeName(ItemType type);

}  // namespace Game::Level
