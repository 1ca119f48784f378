#pragma once
// Stand-in for the floating joystick: no input yet.
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class Joystick : public Platform::MonoBehaviour {
public:
};

}  // namespace Game::Level
