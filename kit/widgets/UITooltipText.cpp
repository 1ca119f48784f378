/*
 * Shows a message held as a std::string or a const char*. The casts need the exact type, so
 * anything else is logged as an error and the old text stays.
 */
#include "kit/widgets/UITooltipText.h"

#include <string>

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UITooltipText);

void UITooltipText::VisitFields(Platform::FieldVisitor& v) {
    UITooltipContent::VisitFields(v);
    v.Field("_txt", _txt);
}

void UITooltipText::Show(const std::any& message) {
    gameObject()->SetActive(true);
    Platform::UI::Text* text = _txt.Get();
    if (!text) return;
    if (const auto* s = std::any_cast<std::string>(&message))
        text->SetText(*s);
    else if (const auto* c = std::any_cast<const char*>(&message))
        text->SetText(*c ? *c : "");
    else
        Game::Log::Error("[UITooltipText] the message is not a text");
}

}  // namespace Brisko::UI
