/*
 * Restarts the VIP figure's particles, tints his mesh with a colour drawn from a list, and hands
 * the fields of both components to a visitor.
 */
#include "game/level/characters/vip/VIPView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Game::Level {

REGISTER_COMPONENT(VIPUnitView);
REGISTER_COMPONENT(VIPView);

void VIPUnitView::PlayUnitParticles() {
    if (auto* p = _particles.Get()) {
        // Off and then on, so that an object left active by an earlier burst goes through a fresh
        // activation.
        p->SetActive(false);
        p->SetActive(true);
    }
}

void VIPUnitView::VisitFields(Platform::FieldVisitor& v) {
    Unit::UnitView::VisitFields(v);
    v.Field("_particles", _particles);
}

void VIPView::RandomVipSkin() {
    auto* mesh = _vipMesh.Get();
    // An empty list has to stop here, since there would be no element to index.
    if (!mesh || _lstVipMat.empty()) return;
    mesh->SetColor(_lstVipMat[Platform::Random::Range(0, static_cast<int>(_lstVipMat.size()))]);
}

void VIPView::VisitFields(Platform::FieldVisitor& v) {
    EntityView::VisitFields(v);
    v.Enum("_unitAnimationType", _unitAnimationType,
           {{"Idle", AnimationType::Idle}, {"Sit", AnimationType::Sit}, {"Make", AnimationType::Make}});
    v.Field("_targetItem", _targetItem)
        .Field("_vipUnitView", _vipUnitView)
        .Field("_itemBuyUpdateView", _itemBuyUpdateView)
        .Field("_waitPos", _waitPos)
        .Field("_vipMesh", _vipMesh)
        .Field("_lstVipMat", _lstVipMat);
}

}  // namespace Game::Level
