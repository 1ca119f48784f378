/*
 * Registers the staff view as a component with the engine.
 */
#include "game/level/characters/guests/UnitStaffView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level::Unit {

REGISTER_COMPONENT(UnitStaffView);

}  // namespace Game::Level::Unit
