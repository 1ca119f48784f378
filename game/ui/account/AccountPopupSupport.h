#pragma once
// What the account popups share: leaving the game after a deleted account, the sign-in owner,
// and a counted number text over a plain label.
#include <memory>
#include <string>

#include "game/account/PlayerDataManager.h"
#include "game/core/util/ITextLabel.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

namespace Game::Account {

// The save owner's quit hook when set (tests stand in there), else the application quits.
void QuitAfterDeletedAccount();
// Closes the named popup when it is visible (animated).
void ClosePopupIfVisible(const std::string& popupName);
// The live sign-in owner; none (logged) outside a running game.
PlayerDataManager* SignInOwner(const char* who);

class TextLabel : public Orl::ITextLabel {
public:
    explicit TextLabel(Platform::UI::Text* text) : _text(text) {}
    std::string GetText() const override { return _text.Get() ? _text.Get()->text() : std::string(); }
    void SetText(const std::string& text) override {
        if (auto* t = _text.Get()) t->SetText(text);
    }
    void SetColor(const Platform::Color& color) override {
        if (auto* t = _text.Get()) t->SetColor(color);
    }

private:
    Platform::Handle<Platform::UI::Text> _text;
};

}  // namespace Game::Account
