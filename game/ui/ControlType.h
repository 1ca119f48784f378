#pragma once
// The player's control scheme. The joystick reads it at the start of a level; the control popup's
// entries write it and every entry redraws its mark from the changed event, so only one entry ever
// reads as chosen.
#include "game/level/characters/ControlType.h"
#include "platform/ui/UIEvent.h"

namespace Game::UI {

// The joystick's own enumeration: one type for the stick, the popup and the stored value (1 to 3).
using ControlType = Game::Level::ControlType;

class ControlSettings {
public:
    // The stored scheme ("Joystick_Setting_Key"), or fallback when none (or an unknown value) is stored.
    static ControlType Current(ControlType fallback = ControlType::JoyStick);
    // Stores the scheme and raises Changed.
    static void Set(ControlType type);
    static Platform::UI::UIEvent<ControlType>& Changed();
};

}  // namespace Game::UI
