/*
 * Registers the supply item's view as a component for scene objects.
 */
#include "game/level/characters/supplies/InventoryView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(InventoryView);

}  // namespace Game::Level
