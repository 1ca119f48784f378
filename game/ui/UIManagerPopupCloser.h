#pragma once
// Closes popups through the UI's popup manager.
#include "game/core/level/IPopupCloser.h"

namespace Game::UI {

class UIManagerPopupCloser final : public Game::IPopupCloser {
public:
    void HidePopup(const std::string& name) override;
    std::string_view ImplementationName() const override { return "UIManagerPopupCloser"; }
};

}  // namespace Game::UI
