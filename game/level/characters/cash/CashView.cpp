/*
 * Exposes the note's trail, rotation node and rigid body by name and switches the trail on or off.
 */
#include "game/level/characters/cash/CashView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(CashView);

void CashView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_goTrail", _goTrail).Field("_rotationNode", _rotationNode).Field("_rigidBody", _rigidBody);
}

void CashView::ShowTrail() {
    // A note without a trail object simply ignores the call.
    if (auto* trail = _goTrail.Get()) trail->SetActive(true);
}

void CashView::HideTrail() {
    if (auto* trail = _goTrail.Get()) trail->SetActive(false);
}

}  // namespace Game::Level
