/*
 * Declares the message panel and the Param that callers wrap in the std::any given to Show. Show
 * copies it into _param and OnClick takes the callback from there, so the caller's object need not
 * outlive the call.
 */
#pragma once
// Tooltip content: a title, a message and a button; pressing the button closes the tooltip and then runs
// the message's callback.
#include <functional>
#include <optional>
#include <string>

#include "kit/widgets/UITooltipContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Brisko::UI {

class UITooltipMessage : public UITooltipContent {
public:
    // Has to be stored in the std::any by value: Show rejects a pointer to a Param.
    struct Param {
        std::string Title;
        std::string Message;
        std::string ButtonText;
        // May be empty; the button then just closes the tooltip.
        std::function<void()> OnClick;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Show(const std::any& message) override;
    void OnClick();

    void SetParts(Platform::UI::Text* title, Platform::UI::Text* message, Platform::UI::Text* button) {
        _txtTitle = title;
        _txtMessage = message;
        _txtButton = button;
    }
    Platform::UI::Text* TxtTitle() const { return _txtTitle.Get(); }
    Platform::UI::Text* TxtMessage() const { return _txtMessage.Get(); }
    Platform::UI::Text* TxtButton() const { return _txtButton.Get(); }

private:
    Platform::Handle<Platform::UI::Text> _txtTitle;
    Platform::Handle<Platform::UI::Text> _txtMessage;
    Platform::Handle<Platform::UI::Text> _txtButton;
    Platform::Handle<Platform::UI::Button> _button;
    // Empty until a valid message is shown, and again after one of the wrong type.
    std::optional<Param> _param;
};

}  // namespace Brisko::UI
