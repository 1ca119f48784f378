/*
 * Works out in the constructor where a text may be cut, so that showing a prefix is just a lookup.
 * TagLength decides what counts as a tag; a '<' that it rejects is typed as an ordinary character.
 */
#include "platform/tween/RichTextTyping.h"

#include <cctype>

namespace Platform::Tweening {

size_t RichTextTyping::TagLength(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '<') return 0;
    size_t i = at + 1;
    if (i < text.size() && text[i] == '/') ++i;
    if (i >= text.size()) return 0;
    const unsigned char first = static_cast<unsigned char>(text[i]);
    if (!std::isalpha(first) && first != '#') return 0;
    for (; i < text.size(); ++i) {
        if (text[i] == '>') return i - at + 1;
        if (text[i] == '<' || text[i] == '\n') return 0;
    }
    return 0;
}

RichTextTyping::RichTextTyping(std::string text) : _text(std::move(text)) {
    const std::string_view s = _text;
    size_t i = 0;
    while (i < s.size()) {
        if (const size_t tag = TagLength(s, i); tag > 0) {
            i += tag;
            continue;
        }
        ++i;  // one code point: its lead byte and any continuation bytes
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        // "a<b>b" gives the cuts 0, 1 and 5.
        _cuts.push_back(i);
    }
}

std::string_view RichTextTyping::Prefix(size_t visible) const {
    // Tags after the last character lie beyond the last cut, so the end returns the whole text.
    if (visible >= VisibleCount()) return _text;
    return std::string_view(_text).substr(0, _cuts[visible]);
}

}  // namespace Platform::Tweening
