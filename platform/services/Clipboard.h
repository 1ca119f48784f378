#pragma once
// The clipboard of the game. The desktop's own is not reached yet: the text stays in the process,
// where the game and its tests read it back.
#include <string>

namespace Platform {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace Platform
