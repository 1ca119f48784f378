#pragma once
// The game-wide counting text effects over a UI label that may be destroyed under them.
#include "game/core/util/ITextLabel.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

namespace Game::UI {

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

}  // namespace Game::UI
