/*
 * Holds the attributes of one matched tag in a map that ignores letter case, and reads them back
 * as text or as whole numbers.
 */
#include "kit/text/TextMarkupToken.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/engine/Log.h"

namespace Brisko::Utils {

// The characters are taken as unsigned char because std::tolower is undefined for negative values
// other than EOF.
bool TextMarkupToken::CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

TextMarkupToken::TextMarkupToken(std::string innerText,
                                 const std::vector<std::pair<std::string, std::string>>& attributes)
    : _innerText(std::move(innerText)) {
    // emplace leaves an existing key alone, so "Size" followed by "size" keeps the value given for
    // "Size".
    for (const auto& [name, value] : attributes)
        if (!_attributes.emplace(name, value).second)
            Platform::Debug::LogWarning("[TextMarkup] repeated attribute '" + name + "' ignored");
}

std::optional<std::string> TextMarkupToken::operator[](std::string_view name) const {
    auto it = _attributes.find(name);
    if (it == _attributes.end()) return std::nullopt;
    return it->second;
}

int TextMarkupToken::GetInteger(std::string_view name, int defaultValue) const {
    auto value = (*this)[name];
    if (!value) return defaultValue;
    std::string_view s = *value;
    // Surrounding white space and a leading sign are accepted, as integer parsing usually does.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return defaultValue;
    int32_t out = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be a number that fits: " +12 " gives 12, while "12px" and "3000000000"
    // give the default.
    if (ec != std::errc() || ptr != s.data() + s.size()) return defaultValue;
    return out;
}

}  // namespace Brisko::Utils
