#pragma once
// A button press vibrates through the game's haptics manager (its "Button" effect, off with the
// player's vibration switch).
#include "kit/ui/UIButton.h"

namespace Game::Services {

class GlobalEffectButtonHaptics final : public Dask::UI::IButtonHaptics {
public:
    // Nothing while no haptics manager is registered.
    void Vibrate() override;
    std::string_view ImplementationName() const override { return "GlobalEffectButtonHaptics"; }
};

}  // namespace Game::Services
