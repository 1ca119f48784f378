#pragma once
// The VIP guest in the scene: the figure that walks in, the spot beside his waiting place where the
// player greets him, the waiting place itself and the animation he plays while he waits.
#include <vector>

#include "game/level/characters/guests/AnimationType.h"
#include "game/level/characters/guests/UnitView.h"
#include "game/level/places/entities/EntityView.h"
#include "game/level/places/entities/ItemView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace Game::Level {

// The VIP's figure: a guest's figure with a burst of sparkles an animation can play.
class VIPUnitView : public Unit::UnitView {
public:
    void PlayUnitParticles();
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::GameObject> _particles;
};

class VIPView : public EntityView {
public:
    ItemType TargetItem() const { return _targetItem; }
    VIPUnitView* UnitView() const { return _vipUnitView.Get(); }
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView.Get(); }
    AnimationType UnitAnimationType() const { return _unitAnimationType; }
    Platform::Transform* WaitPos() const { return _waitPos.Get(); }
    // A coat colour drawn from the list; bound to nothing in play.
    void RandomVipSkin();

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    AnimationType _unitAnimationType = AnimationType::Idle;
    ItemType _targetItem = ItemType::VIP;
    Platform::Handle<VIPUnitView> _vipUnitView;
    Platform::Handle<ItemView> _itemBuyUpdateView;
    Platform::Handle<Platform::Transform> _waitPos;
    Platform::Handle<Platform::MeshRenderer> _vipMesh;
    std::vector<Platform::Color> _lstVipMat;
};

}  // namespace Game::Level
