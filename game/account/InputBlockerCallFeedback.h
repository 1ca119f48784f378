#pragma once
// A wrapped web call as the player sees it: the full-screen input blocker (without its loading
// icon) while it runs, and its error, localised, as an error alert.
#include "kit/backend/APIManagerWrapper.h"

namespace Game::Account {

class InputBlockerCallFeedback final : public Orl::ICallFeedback {
public:
    void ShowInputBlocker() override;
    void HideInputBlocker() override;
    void ShowErrorAlert(const std::string& message) override;
    std::string_view ImplementationName() const override { return "InputBlockerCallFeedback"; }
};

}  // namespace Game::Account
