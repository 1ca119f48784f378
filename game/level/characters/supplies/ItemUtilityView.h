#pragma once
// A spot of the supply room: a pick-up spot of one supply kind, or a disposal spot. A guest-request
// kind's spot shows its marker while a guest asks for that kind.
#include "game/core/data/InventoryType.h"
#include "game/level/places/entities/ItemView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class ItemUtilityView : public ItemView {
public:
    Game::Config::InventoryType Inventory() const { return _inventory; }
    void SetUp(ItemType type, Game::Config::InventoryType kind) {
        _type = type;
        _inventory = kind;
    }
    Platform::Vector3 AimPosition() const {
        return _aimTransform.Get() ? _aimTransform.Get()->position() : Position();
    }
    Platform::GameObject* ItemMarker() const { return _itemMarker.Get(); }
    void SetItemMarker(Platform::GameObject* marker) {
        _itemMarker = Platform::Handle<Platform::GameObject>(marker);
    }
    bool IsMarkerShown() const { return !_itemMarker.Get() || _itemMarker.Get()->activeSelf(); }
    void ShowMarker(bool show) {
        if (auto* m = _itemMarker.Get()) m->SetActive(show);
    }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Game::Config::InventoryType _inventory = Game::Config::InventoryType::None;
    Platform::Handle<Platform::Transform> _aimTransform;
    Platform::Handle<Platform::GameObject> _itemMarker;
};

}  // namespace Game::Level
