#pragma once
// Text helpers.
#include <string>
#include <string_view>
#include <vector>

namespace Utilities {

class StringUtil {
public:
    // The parts between separators, empty parts kept. An empty separator gives the whole text.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    // The same over one separator character, as views into the text (which must outlive them).
    static std::vector<std::string_view> SplitViews(std::string_view text, char separator);
    // Cut to max characters with "..." appended when longer.
    static std::string SplitStringByMaxChars(std::string_view text, int max);
    // After the last occurrence of start (when present), then before the first occurrence of end.
    static std::string SplitStringByStartEnd(std::string_view text, std::string_view start,
                                             std::string_view end);
    static std::string UppercaseFirstLetter(std::string_view text);
    static std::string LowercaseFirstLetter(std::string_view text);
    // "<" and ">" become "〈" and "〉" so that the text cannot open markup tags.
    static std::string ReplaceHtmlTags(std::string_view text);
    // Breaks the text at spaces into lines of at most maxLineChars characters (a longer word gets a line
    // of its own), joined with "\n".
    static std::string PrepareTextForBubble(std::string_view text, int maxLineChars = 24);
    static std::string Concat(std::initializer_list<std::string_view> parts);
};

}  // namespace Utilities
