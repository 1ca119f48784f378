#include "game/services/GlobalEffectManager.h"

#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Services {

REGISTER_COMPONENT(GlobalEffectManager);

void GlobalEffectManager::Init() {
    if (!Platform::PlayerPrefs::HasKey("Vibration_Setting_Key")) {
        Platform::PlayerPrefs::SetInt("Vibration_Setting_Key", 1);
        Platform::PlayerPrefs::Save();
    }
    _vibrationOn = Platform::PlayerPrefs::GetInt("Vibration_Setting_Key", 1) == 1;
}

}  // namespace Game::Services
