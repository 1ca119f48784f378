#pragma once
// The part of a text component the game-wide text effects need. The UI toolkit's label implements
// it (or a small adapter does), so the helpers stay free of any one widget type.
#include <string>

#include "platform/engine/Color.h"

namespace Orl {

class ITextLabel {
public:
    virtual ~ITextLabel() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetColor(const Platform::Color& color) = 0;
};

}  // namespace Orl
