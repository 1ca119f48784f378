/*
 * Keeps the chosen control scheme as an integer in the player preferences and hands each change to
 * the listeners of one shared event.
 */
#include "game/ui/ControlType.h"

#include <string>

#include "game/core/config/OrlDefine.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::UI {

namespace {
const std::string& Key() {
    static const std::string key(Orl::OrlDefine::JOYSTICK_SETTING_KEY);
    return key;
}
}  // namespace

ControlType ControlSettings::Current(ControlType fallback) {
    const int stored = Platform::PlayerPrefs::GetInt(Key(), static_cast<int>(fallback));
    // A value outside 1 to 3, say 7, gives the fallback.
    if (stored < static_cast<int>(ControlType::JoyStick) || stored > static_cast<int>(ControlType::Mix))
        return fallback;
    return static_cast<ControlType>(stored);
}

void ControlSettings::Set(ControlType type) {
    Platform::PlayerPrefs::SetInt(Key(), static_cast<int>(type));
    Platform::PlayerPrefs::Save();
    // The value is stored by now, so listeners that call Current read the new one.
    Changed().Invoke(type);
}

Platform::UI::UIEvent<ControlType>& ControlSettings::Changed() {
    static Platform::UI::UIEvent<ControlType> changed;
    return changed;
}

}  // namespace Game::UI
