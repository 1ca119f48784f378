/*
 * Cuts table text into lines and cells for the loaders of ConfigDataTable. The pieces are views,
 * not copies, so the text they were cut from must outlive them.
 */
#include "game/core/config/ConfigDataTable.h"

#include "kit/utils/StringUtil.h"

namespace Brisko::ConfigSystem::Detail {

std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
    return Utilities::StringUtil::SplitViews(text, separator);
}

// A text that ends in a line break gives no extra empty line, while a blank line in the middle is
// kept. For example "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string_view> ReaderLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

// Copies the stretches between hints, so a hint is dropped wherever it stands in the text.
std::string RemoveSeparatorHints(std::string_view text) {
    constexpr std::string_view hint = "sep=\t\n";
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(hint, start);
        if (at == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, at - start));
        start = at + hint.size();
    }
}

}  // namespace Brisko::ConfigSystem::Detail
