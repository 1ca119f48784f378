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
    Game::Config::InventoryType InventoryType() const { return _inventoryType; }
    void SetUp(ItemType type, Game::Config::InventoryType kind) {
        _type = type;
        _inventoryType = kind;
    }
    Platform::Vector3 AimPosition() const { return _aim.Get() ? _aim.Get()->position() : Position(); }
    Platform::GameObject* Marker() const { return _marker.Get(); }
    void SetMarker(Platform::GameObject* marker) { _marker = Platform::Handle<Platform::GameObject>(marker); }
    bool IsMarkerShown() const { return !_marker.Get() || _marker.Get()->activeSelf(); }
    void ShowMarker(bool show) {
        if (auto* m = _marker.Get()) m->SetActive(show);
    }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Game::Config::InventoryType _inventoryType = Game::Config::InventoryType::None;
    Platform::Handle<Platform::Transform> _aim;
    Platform::Handle<Platform::GameObject> _marker;
};

}  // namespace Game::Level
