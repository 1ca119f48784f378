#pragma once
// A reusable spot that a supply is brought to: which supply it takes, where carried items fly to,
// and where the guest using it stands.
#include "game/level/places/entities/ItemReusableView.h"

namespace Game::Level {

class ItemAimView : public ItemReusableView {
public:
    Game::Config::InventoryType TargetInventory() const { return _targetInventory; }
    void SetTargetInventory(Game::Config::InventoryType kind) { _targetInventory = kind; }
    // Where delivered items fly to; the spot itself when the view has no aim point.
    Platform::Vector3 AimPosition() const;
    Platform::Transform* CustomerTransform() const { return _customerPosition.Get(); }
    // Where the guest stands; the spot itself when the view does not say.
    Platform::Vector3 CustomerPosition() const;

    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    Game::Config::InventoryType _targetInventory = Game::Config::InventoryType::None;
    Platform::Handle<Platform::Transform> _aimTransform, _customerPosition;
};

}  // namespace Game::Level
