#pragma once
// Short vibrations for game events and button presses, through the platform's haptics device.
// Each event type has an effect in the rich list (devices whose haptics are supported) and one in
// the fallback list; one stored switch turns all of it off.
#include <string>
#include <vector>

#include "kit/utils/ManualSingletonMono.h"
#include "platform/services/HapticsDevice.h"

namespace Game::Services {

enum class VibrateType : int {
    EndAction = 0,
    MoneyBlow = 1,
    MoneyIn = 2,
    MoneyOut = 3,
    Cleaning = 4,
    Button = 5,
    ItemIn = 6,
    ItemOut = 7
};

struct VibrateEffect {
    Game::Services::VibrateType VibrateType = Game::Services::VibrateType::Button;
    Platform::HapticPulse EffectPlayer;
    void VisitFields(Platform::FieldVisitor& v);
};

class GlobalEffectManager : public Dask::Utils::ManualSingletonMono<GlobalEffectManager> {
public:
    static constexpr bool DefaultVibrationSetting = true;
    static constexpr const char* VIBRATION_SETTING_KEY = "Vibration_Setting_Key";

    void VisitFields(Platform::FieldVisitor& v) override;
    // Reads the switch ("Vibration_Setting_Key", 1 = on; stored as on when absent).
    void Init();
    void VibrateHaptic(VibrateType type);
    void StopHaptic(VibrateType type);
    void Vibrate();
    void SaveVibrateSetting(bool isEnable);
    bool CheckHapticRequirement() const;
    bool IsVibrateEnable() const { return _isVibrateEnable; }
    bool IsVibrationOn() const { return _isVibrateEnable; }

private:
    const VibrateEffect* Find(VibrateType type) const;

    std::vector<VibrateEffect> _lstVibrateEffect;
    std::vector<VibrateEffect> _lstVibrateEffectFallBack;
    bool _isVibrateEnable = DefaultVibrationSetting;
    std::string _vibrateSettingKey = VIBRATION_SETTING_KEY;
};

}  // namespace Game::Services
