#pragma once
// The player character's view: the unit view with the mount shown during the speed buff and the
// "unlock with gems" button over a buy spot.
#include "game/core/config/MountType.h"
#include "game/level/characters/MountView.h"
#include "game/level/characters/guests/UnitStaffView.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/pool/BriskoMultiObjectPool.h"

namespace Game::Level {

class PlayerView : public Unit::UnitStaffView {
public:
    Platform::Vector3 AimPosition() const;
    void PlayWalkAnimation() override;
    void PlayIdleAnimation() override;
    void ChangeBuffState(Orl::Config::MountType type);
    void ChangeBuffStateUnicornOnly();
    void ScaleMountObj(Orl::Config::MountType type);
    // How many mount models the pool holds (the bonus pick-ups offer among them).
    int GetMountPoolPrefabCount() const;
    MountView* CurrentMountView() const { return _mountView.Get(); }
    Brisko::Utils::BriskoMultiObjectPool* MountPool() const { return _poolMount.Get(); }
    // The gem button lives on the game screen; until it is in, the view only records the spot.
    void ShowUnlockWithGemOption(bool show, ItemController* spot);
    bool IsGemOptionShown() const { return _gemOptionShown; }

    Orl::Config::MountType mountType = Orl::Config::MountType::None;
    int mountIdx = -1;
    ItemController* buyUpdateItem = nullptr;

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::Transform> _aimTransform;
    // Takes the pool's model for index, putting back a different one shown before.
    void ShowMount(int index, Orl::Config::MountType type);

    Brisko::Utils::BriskoMultiObjectPool* PoolMount();

    Platform::Handle<Brisko::Utils::BriskoMultiObjectPool> _poolMount;
    float _unicornSize = 1.2f;
    float _skateboardSize = 1.5f;
    Platform::Handle<MountView> _mountView;
    bool _gemOptionShown = false;
};

}  // namespace Game::Level
