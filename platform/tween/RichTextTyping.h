#pragma once
// Splits a rich text into what a typing effect reveals one step at a time: visible characters are
// whole UTF-8 code points; tags such as "<color=#fff>", "</b>" or "<sprite=0>" are atomic and take
// no step of their own, so a partly typed text never shows half a tag or half a character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Tweening {

class RichTextTyping {
public:
    RichTextTyping() = default;
    explicit RichTextTyping(std::string text);

    const std::string& Text() const { return _text; }
    size_t VisibleCount() const { return _cuts.size() - 1; }
    // The first `visible` characters with the tags before and between them; all of it at the end.
    std::string_view Prefix(size_t visible) const;

    // A '<' that opens a tag: '<', an optional '/', a letter or '#', then anything but '<' up to '>'.
    static size_t TagLength(std::string_view text, size_t at);

private:
    std::string _text;
    std::vector<size_t> _cuts{0};  // byte length of the prefix with k visible characters
};

}  // namespace Platform::Tweening
