/*
 * Plays haptic pulses by event type. Init loads the player's switch, VisitFields fills the two
 * effect lists, and VibrateHaptic looks an effect up through Find and hands it to the device. The
 * switch is checked before the device is asked to do anything.
 */
#include "game/services/GlobalEffectManager.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Services {

REGISTER_COMPONENT(GlobalEffectManager);

void VibrateEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("VibrateType", VibrateType)
        .Field("intensity", EffectPlayer.intensity)
        .Field("durationMs", EffectPlayer.durationMs);
}

void GlobalEffectManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lstVibrateEffect", _lstVibrateEffect)
        .Field("_lstVibrateEffectFallBack", _lstVibrateEffectFallBack);
}

void GlobalEffectManager::Init() {
    if (!Platform::PlayerPrefs::HasKey(_vibrateSettingKey)) {
        _isVibrateEnable = DefaultVibrationSetting;
        // Writes the default at once, so later starts find the key and take the other branch,
        // where just 1 means on.
        Platform::PlayerPrefs::SetInt(_vibrateSettingKey, 1);
        Platform::PlayerPrefs::Save();
    } else {
        _isVibrateEnable = Platform::PlayerPrefs::GetInt(_vibrateSettingKey, 0) == 1;
    }
}

bool GlobalEffectManager::CheckHapticRequirement() const {
    return Platform::Haptics::Device().IsSupported();
}

// A supported device with no rich entry for the type still gets the fallback one. The first match
// wins if a type is listed twice, and null means no effect. The pointer refers into the list, so
// it must not outlive a change to it.
const VibrateEffect* GlobalEffectManager::Find(VibrateType type) const {
    if (CheckHapticRequirement())
        for (const auto& e : _lstVibrateEffect)
            if (e.VibrateType == type) return &e;
    for (const auto& e : _lstVibrateEffectFallBack)
        if (e.VibrateType == type) return &e;
    return nullptr;
}

void GlobalEffectManager::VibrateHaptic(VibrateType type) {
    if (!_isVibrateEnable) return;
    if (const auto* e = Find(type)) Platform::Haptics::Device().Play(e->EffectPlayer);
}

void GlobalEffectManager::StopHaptic(VibrateType type) {
    if (!_isVibrateEnable) return;
    if (Find(type)) Platform::Haptics::Device().Stop();
}

void GlobalEffectManager::Vibrate() {
    // Uses a fixed pulse, with no list lookup.
    if (_isVibrateEnable) Platform::Haptics::Device().Play({1.0f, 400});
}

void GlobalEffectManager::SaveVibrateSetting(bool isEnable) {
    _isVibrateEnable = isEnable;
    Platform::PlayerPrefs::SetInt(_vibrateSettingKey, isEnable ? 1 : 0);
    Platform::PlayerPrefs::Save();
}

}  // namespace Game::Services
