#pragma once
// Stand-in for the player character's view on its template.
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class PlayerView : public Platform::MonoBehaviour {
public:
};

}  // namespace Game::Level
