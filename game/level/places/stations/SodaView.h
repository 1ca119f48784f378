#pragma once
// A soda machine in the world: a place with walls whose takings pile up in one cash pile. No world
// places one yet; its controller comes with the feature that sells from it.
#include "game/level/places/entities/PlaceWithCashPileView.h"

namespace Game::Level {

class SodaView : public PlaceWithCashPileView {};

}  // namespace Game::Level
