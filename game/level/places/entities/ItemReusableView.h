#pragma once
// A spot used again and again (a bath, a bed, a cabin, a staff member's post): its fill bar, the
// meshes it shows while free and while used (one per level or look), where the user stands or lies
// for the action, and a bath's water, normal or herbal.
#include <map>
#include <vector>

#include "game/core/data/InventoryType.h"
#include "game/level/places/entities/ConstructionItemView.h"
#include "game/level/places/entities/ItemFillBarView.h"
#include "platform/engine/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Game::Level {

class ItemReusableView : public ItemFillBarView {
public:
    ConstructionItemView* Available() const { return _available.Get(); }
    ConstructionItemView* Used() const { return _used.Get(); }
    // Where the user of the spot goes for the action; none when the view does not say.
    Platform::Transform* PosTransAction() const { return _posTransAction.Get(); }
    // That point in the world; the spot itself when the view does not say.
    Platform::Vector3 ActionPosition() const {
        return _posTransAction.Get() ? _posTransAction.Get()->position() : Position();
    }
    std::map<Game::Config::InventoryType, int>& InventoryCountMap() { return _inventoryCountMap; }

    // Free: the free meshes show look `visualIndex` and the used ones none; used: the other way round.
    void SetVisual(bool isAvailable, int visualIndex);
    // Every water renderer takes the herbal or the normal material; without either, nothing changes.
    void SetBathtubWater(bool useHerbalWater);

    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    Platform::Handle<ConstructionItemView> _available, _used;
    Platform::Handle<Platform::Transform> _posTransAction;
    std::map<Game::Config::InventoryType, int> _inventoryCountMap;
    std::vector<Platform::Handle<Platform::MeshRenderer>> _waterRenderers;
    Platform::Handle<Platform::Material> _normalWaterMaterial, _herbalWaterMaterial;
};

}  // namespace Game::Level
