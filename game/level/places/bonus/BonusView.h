#pragma once
// A bonus pick-up in the scene: its kind, the spot the player steps on, the points it may jump to
// (named "<anything>_<number>", the number of the area or station that must be bought first) and
// the models it shows (a mount for the speed buff, the live event's item for the poison).
#include <vector>

#include "game/level/places/bonus/BonusViewType.h"
#include "game/level/places/entities/EntityView.h"
#include "game/level/places/entities/ItemView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace Brisko::Utils {
class BriskoMultiObjectPool;
}

namespace Game::Level {

class MountView;

class BonusView : public EntityView {
public:
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView.Get(); }
    Platform::GameObject* MainModelContainer() const { return _mainModelContainer.Get(); }
    MountView* CurrentMountView() const { return _mountView.Get(); }

    BonusViewType bonusViewType = BonusViewType::None;
    std::vector<Platform::Handle<Platform::Transform>> lstSpawnPos;

    void Init() {}
    // Shows the mount model of the index on the stand; nothing without a model pool.
    void ShowModel(int index);
    // The live event's model replaces the main model when the event's assets arrive.
    void ChangeCurrentMainModel(bool active);

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<ItemView> _itemBuyUpdateView;
    Platform::Handle<Brisko::Utils::BriskoMultiObjectPool> _poolModel;
    Platform::Handle<Platform::GameObject> _mainModelContainer;
    Platform::Handle<MountView> _mountView;
};

}  // namespace Game::Level
