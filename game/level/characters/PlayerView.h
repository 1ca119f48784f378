#pragma once
// The player character's view: the unit view with the mount shown during the speed buff and the
// "unlock with gems" button over a buy spot.
#include "game/core/config/MountType.h"
#include "game/level/characters/guests/UnitStaffView.h"
#include "game/level/places/entities/ItemController.h"

namespace Game::Level {

class PlayerView : public Unit::UnitStaffView {
public:
    Platform::Vector3 AimPosition() const;
    void PlayWalkAnimation() override;
    void PlayIdleAnimation() override;
    void ChangeBuffState(Orl::Config::MountType type);
    void ChangeBuffStateUnicornOnly();
    // The gem button lives on the game screen; until it is in, the view only records the spot.
    void ShowUnlockWithGemOption(bool show, ItemController* spot);
    bool IsGemOptionShown() const { return _gemOptionShown; }

    Orl::Config::MountType mountType = Orl::Config::MountType::None;
    int mountIdx = -1;
    ItemController* buyUpdateItem = nullptr;

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::Transform> _aimTransform;
    Platform::Handle<Platform::GameObject> _mount;
    bool _gemOptionShown = false;
};

}  // namespace Game::Level
