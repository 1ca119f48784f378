#include "game/level/places/stations/SodaView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(SodaView);

}  // namespace Game::Level
