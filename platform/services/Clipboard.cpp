#include "platform/services/Clipboard.h"

#include <SDL.h>

namespace Platform {

namespace {
std::string& Local() {
    static std::string text;
    return text;
}
bool DesktopThere() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
    Local() = text;
    // With a window the desktop's clipboard takes it too; headless runs keep it in the process.
    if (DesktopThere()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
    if (DesktopThere() && SDL_HasClipboardText()) {
        if (char* text = SDL_GetClipboardText()) {
            std::string out(text);
            SDL_free(text);
            return out;
        }
    }
    return Local();
}

}  // namespace Platform
