#pragma once
// Tooltip content: one text; its message is a text.
#include "kit/widgets/UITooltipContent.h"
#include "platform/ui/Text.h"

namespace Brisko::UI {

class UITooltipText : public UITooltipContent {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Show(const std::any& message) override;
    Platform::UI::Text* Txt() const { return _txt.Get(); }
    void SetText(Platform::UI::Text* t) { _txt = t; }

private:
    Platform::Handle<Platform::UI::Text> _txt;
};

}  // namespace Brisko::UI
