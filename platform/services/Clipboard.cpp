#include "platform/services/Clipboard.h"

namespace Platform {

namespace {
std::string& Local() {
    static std::string text;
    return text;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
    Local() = text;
}

std::string Clipboard::GetText() {
    return Local();
}

}  // namespace Platform
