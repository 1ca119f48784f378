#pragma once
// The registry's view of the bonus pick-ups: the controller and its states live under bonus/.
#include "game/level/places/bonus/BonusController.h"
#include "game/level/places/bonus/BonusStates.h"
