#pragma once
// The texts from the localisation table of the player's language.
#include "game/core/level/ITexts.h"

namespace Game {

class LocalizationTexts final : public ITexts {
public:
    std::string GetString(const std::string& key, const std::string& category) const override;
    std::string_view ImplementationName() const override { return "LocalizationTexts"; }
};

}  // namespace Game
