/*
 * Parses design-table cells strictly: a converter reads the cell as a whole or answers none. The
 * integer converters share ParseInteger and the floating-point ones ParseReal, and both trim
 * first. ToDateTime checks a fixed layout, then counts days on the proleptic Gregorian calendar
 * from year 1; UnixSeconds shifts that count to 1970.
 */
#include "game/core/config/ConfigCell.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Brisko::ConfigSystem {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values, which non-ASCII
    // bytes can have.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <class T>
std::optional<T> ParseInteger(std::string_view cell) {
    std::string_view text = Cell::Trim(cell);
    // from_chars takes no plus sign; a lone sign or "+-1" is not a number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for T sets ec, as 2147483648 does for int32_t, and "12.5" leaves end at
    // the point. Both give none.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Sign, digits with thousands separators, decimal point, exponent. No "inf" or "nan": a design
// table never means them and they would poison every sum they reach.
std::optional<double> ParseReal(std::string_view cell) {
    const std::string_view text = Cell::Trim(cell);
    // Collects the number without its plus sign and separators, in the form from_chars accepts:
    // "+1,250.5" becomes "1250.5".
    std::string plain;
    plain.reserve(text.size());
    bool digits = false, point = false, exponent = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            plain += c;
        } else if (c == ',' && !point && !exponent && digits) {
            continue;  // thousands separator of the integer part
        } else if (c == '.' && !point && !exponent) {
            point = true;
            plain += c;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            plain += c;
            // Takes the exponent's sign together with its letter, since the sign branch below
            // accepts one at the first position only. A text ending here, such as "1e" or "1e+",
            // has no exponent digits and gives none.
            if (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) plain += text[++i];
            if (i + 1 >= text.size()) return std::nullopt;
        } else if ((c == '+' || c == '-') && i == 0) {
            if (c == '-') plain += c;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc{} || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Years start in March here, which puts the leap day last, and are grouped into 400-year eras of
// 146097 days. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097
// + 135080 - 719468 is 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Days since 1970-01-01 of a proleptic Gregorian date.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Adding -3 to the unsigned month wraps round to m - 3, so March counts as 0. The formula then
    // gives 0, 31 and 61 days before March, April and May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

constexpr int64_t kDaysFromYearOneToEpoch = 719162;

}  // namespace

int64_t ConfigDateTime::UnixSeconds() const {
    // Division truncates toward zero, so negative counts are lowered by 999 first to round down:
    // -1 ms belongs to second -1, not 0.
    const int64_t seconds = Milliseconds >= 0 ? Milliseconds / 1000 : (Milliseconds - 999) / 1000;
    return seconds - kDaysFromYearOneToEpoch * 86400;
}

namespace Cell {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<bool> ToBool(std::string_view cell) {
    const std::string_view word = Trim(cell);
    if (EqualsIgnoreCase(word, "true")) return true;
    if (EqualsIgnoreCase(word, "false")) return false;
    // The digits are compared with the untrimmed cell, unlike the words: " true " converts but "
    // 1" does not.
    if (cell == "1") return true;
    if (cell == "0") return false;
    return std::nullopt;
}

std::optional<int32_t> ToInt32(std::string_view cell) {
    return ParseInteger<int32_t>(cell);
}
std::optional<int64_t> ToInt64(std::string_view cell) {
    return ParseInteger<int64_t>(cell);
}

std::optional<float> ToFloat(std::string_view cell) {
    const auto value = ParseReal(cell);
    // The range is tested before the cast, because converting a double beyond float's range is
    // undefined. "1e39" gives none.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<double> ToDouble(std::string_view cell) {
    return ParseReal(cell);
}

std::optional<ConfigDateTime> ToDateTime(std::string_view cell) {
    // Exactly "yyyy-MM-dd HH:mm:ss,fff".
    constexpr std::string_view pattern = "dddd-dd-dd dd:dd:dd,ddd";
    // Equal lengths keep the indexing below within the cell. Nothing is trimmed, so a surrounding
    // space rejects the cell.
    if (cell.size() != pattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(cell[i])) != 0;
        if (pattern[i] == 'd' ? !digit : cell[i] != pattern[i]) return std::nullopt;
    }
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (cell[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2), milli = number(20, 3);
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 2024-02-29 passes, while 2023-02-29 and 1900-02-29 give none.
    if (day > kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                         kDaysFromYearOneToEpoch;
    // days is 64-bit, which keeps the product from overflowing: a date in year 9999 is over 300
    // billion seconds.
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return ConfigDateTime{seconds * 1000 + milli};
}

}  // namespace Cell

}  // namespace Brisko::ConfigSystem
