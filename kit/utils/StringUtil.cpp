/*
 * Cuts, trims, re-cases, wraps and joins text without keeping state between calls. Inputs are
 * views that are only read. Results are new strings, except for SplitViews, whose pieces point
 * into the caller's text. Lengths and positions count char values, so a character encoded in
 * several bytes counts several times.
 */
#include "kit/utils/StringUtil.h"

#include <cctype>

namespace Utilities {

std::vector<std::string> StringUtil::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // Searching for an empty separator would match at once and never move forward, so the loop
    // below needs a non-empty one.
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(from));
            return parts;
        }
        parts.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

// The text after the last separator is added even when empty, so "a,b," gives "a", "b" and "", and
// an empty text gives one empty view.
std::vector<std::string_view> StringUtil::SplitViews(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The dots come on top of max: "abcdef" with max 4 gives "abcd...", seven characters. A negative
// max counts as zero.
std::string StringUtil::SplitStringByMaxChars(std::string_view text, int max) {
    if (max < 0) max = 0;
    if (text.size() <= static_cast<std::size_t>(max)) return std::string(text);
    return std::string(text.substr(0, static_cast<std::size_t>(max))) + "...";
}

// The end marker is searched only in what remains after the start cut. With "[" and "]", "a[b[c]d"
// first becomes "c]d", then "c". A marker that is empty or not found leaves its side uncut.
std::string StringUtil::SplitStringByStartEnd(std::string_view text, std::string_view start,
                                              std::string_view end) {
    if (!start.empty()) {
        const std::size_t at = text.rfind(start);
        if (at != std::string_view::npos) text = text.substr(at + start.size());
    }
    if (!end.empty()) {
        const std::size_t at = text.find(end);
        if (at != std::string_view::npos) text = text.substr(0, at);
    }
    return std::string(text);
}

std::string StringUtil::UppercaseFirstLetter(std::string_view text) {
    std::string out(text);
    if (out.empty()) return out;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    for (std::size_t i = 1; i < out.size(); ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    return out;
}

std::string StringUtil::LowercaseFirstLetter(std::string_view text) {
    std::string out(text);
    if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

std::string StringUtil::ReplaceHtmlTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "\xE3\x80\x88";  // 〈
        else if (c == '>')
            out += "\xE3\x80\x89";  // 〉
        else
            out += c;
    }
    return out;
}

std::string StringUtil::PrepareTextForBubble(std::string_view text, int maxLineChars) {
    std::string out, line;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t at = text.find(' ', from);
        if (at == std::string_view::npos) at = text.size();
        const std::string_view word = text.substr(from, at - from);
        from = at + 1;
        if (word.empty()) continue;
        // The 1 is the joining space. With a limit of 5, "aa bb cc" fills "aa bb" exactly, then
        // "cc" would make 8, so the line is flushed first.
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > maxLineChars) {
            if (!out.empty()) out += '\n';
            out += line;
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

std::string StringUtil::Concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) out += p;
    return out;
}

}  // namespace Utilities
