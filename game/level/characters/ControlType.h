#pragma once
// The control scheme: the floating stick, taps on the ground, or both. Stored as its number under
// "Joystick_Setting_Key"; the control popup (Game::UI) uses this same type.
#include <cstdint>

namespace Game::Level {

enum class ControlType : std::int32_t { JoyStick = 1, TapMove = 2, Mix = 3 };

}  // namespace Game::Level
