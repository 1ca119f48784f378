#pragma once
// The control scheme: the floating stick, taps on the ground, or both.
namespace Game::Level {

enum class ControlType : int { JoyStick = 1, TapMove = 2, Mix = 3 };

}  // namespace Game::Level
