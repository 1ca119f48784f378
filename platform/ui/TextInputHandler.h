#pragma once
// Keyboard text entry for the selected control: typed text arrives as UTF-8 (what the window's
// text-input events give, composed characters included) and editing keys arrive apart from it.
#include <string_view>

#include "platform/ui/EventHandlers.h"

namespace Platform::UI {

enum class EditKey : int {
    Backspace = 0,
    Delete = 1,
    Left = 2,
    Right = 3,
    Home = 4,
    End = 5,
    Return = 6,
    Escape = 7
};

class ITextInputHandler : public virtual IEventSystemHandler {
public:
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnEditKey(EditKey key) = 0;
};

}  // namespace Platform::UI
