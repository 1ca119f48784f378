#pragma once
// The clipboard of the game: the desktop's own (through SDL) when a window is open; otherwise
// the text stays in the process, where headless runs and tests read it back.
#include <string>

namespace Platform {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace Platform
