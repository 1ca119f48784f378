/*
 * Registers the HUD's component and hands its slot template, level text and container to a field
 * visitor by name.
 */
#include "game/hud/RoomUpgradeHudView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(RoomUpgradeHudView);

void RoomUpgradeHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_slotPrefab", _slotPrefab).Field("_txtLevel", _txtLevel).Field("_container", _container);
}

}  // namespace Game::UI
