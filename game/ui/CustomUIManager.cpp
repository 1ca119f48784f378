/*
 * Registers the component and exposes its world switch to the field visitor under its own name.
 */
#include "game/ui/CustomUIManager.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

REGISTER_COMPONENT(CustomUIManager);

void CustomUIManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("ForceCoinSpriteForWorld", ForceCoinSpriteForWorld);
}

}  // namespace Game::UI
