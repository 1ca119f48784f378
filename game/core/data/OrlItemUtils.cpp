/*
 * Converts between item lists and their compact text. Parsing splits the text into entries, takes
 * the last part of each as the count and derives the type from the rest; writing joins id and
 * count again.
 */
#include "game/core/data/OrlItemUtils.h"

#include <charconv>
#include <cstdint>

#include "kit/utils/StringUtil.h"

namespace Orl {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    return Utilities::StringUtil::SplitViews(text, separator);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal integer with optional sign and surrounding spaces, within the range of T.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars does not accept a plus sign, so it is removed first. Without the extra test "+-5"
    // would then be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects overflow and leftover characters alike: "3000000000" and "12x" both give no value
    // for int32_t.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// "34" and "34_105" both give type 34, while "abc" and "x_5" give None.
OrlItemType OrlItemUtils::GetItemType(std::string_view id) {
    if (const auto whole = ParseInteger<int32_t>(id)) return static_cast<OrlItemType>(*whole);
    const auto parts = Split(id, '_');
    if (parts.size() >= 2)
        if (const auto head = ParseInteger<int32_t>(parts[0])) return static_cast<OrlItemType>(*head);
    return OrlItemType::None;
}

std::optional<std::vector<OrlItem>> OrlItemUtils::ParseStringToListItem(std::string_view text) {
    // An empty text gives no list, whereas a text whose entries are all malformed gives an empty
    // list.
    if (text.empty()) return std::nullopt;
    std::vector<OrlItem> items;
    for (const std::string_view entry : Split(text, ';')) {
        const auto parts = Split(entry, '_');
        if (parts.size() < 2) continue;
        const auto count = ParseInteger<int32_t>(parts.back());
        if (!count) continue;
        OrlItem item;
        if (parts.size() == 2) {
            item.Id = std::string(parts[0]);
        } else {
            // For "34_105_1" the sub-ids are "34" and "105", so the type code is sub-id 0.
            std::vector<std::string> subIds(parts.begin(), parts.end() - 1);
            // Cuts off the count and its underscore: 8 - 1 - 1 = 6 characters leave "34_105".
            item.Id = std::string(entry.substr(0, entry.size() - parts.back().size() - 1));
            item.ListSubIds = std::move(subIds);
        }
        item.Type = GetItemType(item.Id);
        item.Count = *count;
        items.push_back(std::move(item));
    }
    return items;
}

std::string OrlItemUtils::ParseListItemToString(const std::vector<OrlItem>& items) {
    std::string text;
    for (const OrlItem& item : items) {
        // Works as a first-entry test because each entry adds at least an underscore and a digit.
        if (!text.empty()) text += ';';
        text += item.Id;
        text += '_';
        text += std::to_string(item.Count);
    }
    return text;
}

}  // namespace Orl
