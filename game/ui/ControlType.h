#pragma once
// The player's control scheme. The joystick reads it at the start of a level; the control popup's
// entries write it and every entry redraws its mark from the changed event, so only one entry ever
// reads as chosen.
#include <cstdint>

#include "platform/ui/UIEvent.h"

namespace Game::UI {

enum class ControlType : std::int32_t { JoyStick = 1, TapMove = 2, Mix = 3 };

class ControlSettings {
public:
    // The stored scheme ("Joystick_Setting_Key"), or fallback when none (or an unknown value) is stored.
    static ControlType Current(ControlType fallback = ControlType::JoyStick);
    // Stores the scheme and raises Changed.
    static void Set(ControlType type);
    static Platform::UI::UIEvent<ControlType>& Changed();
};

}  // namespace Game::UI
