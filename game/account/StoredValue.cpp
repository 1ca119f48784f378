/*
 * Converts numbers and booleans to text for storage and back. Parsing is strict about the end of
 * the text: leftover characters or an empty text throw std::invalid_argument, and that happens
 * before StoredValue::Load assigns anything.
 */
#include "game/account/StoredValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Game::Account::StoredValueText {

namespace {
template <typename T>
T ParseWhole(const std::string& text, const char* what) {
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars takes no plus sign, so one is stepped over: "+12" reads as 12, while a lone
    // "+" leaves nothing to read and throws.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end)
        throw std::invalid_argument(std::string("not ") + what + ": '" + text + "'");
    return value;
}
}  // namespace

std::string ToText(int value) {
    return std::to_string(value);
}
std::string ToText(int64_t value) {
    return std::to_string(value);
}
std::string ToText(bool value) {
    return value ? "True" : "False";
}

std::string ToText(double value) {
    // Shortest text that reads back as the same double.
    char buf[64];
    // Precision grows until the text reads back equal: 1.23 tries "1" and "1.2" before "1.23".
    // Seventeen digits are enough for any finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

int ParseInt(const std::string& text) {
    return ParseWhole<int>(text, "an integer");
}
int64_t ParseLong(const std::string& text) {
    return ParseWhole<int64_t>(text, "a long integer");
}

double ParseDouble(const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" leaves end short of the text's
    // end and throws.
    if (text.empty() || end != text.c_str() + text.size() || std::isnan(v))
        throw std::invalid_argument("not a number: '" + text + "'");
    return v;
}

bool ParseBool(const std::string& text) {
    // The stored form is "True"/"False"; reading ignores case, as saves written by older builds may differ.
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw std::invalid_argument("not a boolean: '" + text + "'");
}

}  // namespace Game::Account::StoredValueText
