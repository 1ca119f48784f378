#pragma once
// The UI's "AdsRewards" popup, opened by name with the bonus kind it offers.
#include "game/level/places/bonus/IAdsRewardPopup.h"

namespace Game::UI {

class AdsRewardPopupOpener final : public Game::Level::IAdsRewardPopup {
public:
    bool Open(Game::Level::BonusViewType type, Closed closed) override;
    std::string_view ImplementationName() const override { return "AdsRewardPopupOpener"; }
};

}  // namespace Game::UI
