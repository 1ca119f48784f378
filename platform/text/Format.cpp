#include "platform/text/Format.h"

#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Platform {

namespace {

// A number as exact decimal digits: sign, integer digits (no leading zeros, "" for zero) and
// fraction digits.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;

    bool IsZero() const {
        return whole.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }

    void Trim() {
        auto first = whole.find_first_not_of('0');
        whole = first == std::string::npos ? std::string() : whole.substr(first);
    }

    // Multiplies by 10^n (n may be negative): moves the decimal point.
    void Shift(int n) {
        if (n > 0) {
            auto take = std::min<std::size_t>(static_cast<std::size_t>(n), fraction.size());
            whole += fraction.substr(0, take);
            fraction.erase(0, take);
            whole.append(static_cast<std::size_t>(n) - take, '0');
        } else if (n < 0) {
            auto m = static_cast<std::size_t>(-n);
            if (whole.size() < m) whole.insert(0, m - whole.size(), '0');
            fraction = whole.substr(whole.size() - m) + fraction;
            whole.erase(whole.size() - m);
        }
        Trim();
    }

    // Rounds to `digits` fraction digits, midpoints away from zero.
    void Round(int digits) {
        auto keep = static_cast<std::size_t>(std::max(digits, 0));
        if (fraction.size() <= keep) {
            fraction.append(keep - fraction.size(), '0');
            return;
        }
        bool up = fraction[keep] >= '5';
        fraction.resize(keep);
        if (!up) return;
        std::string all = whole + fraction;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<std::size_t>(i)] == '9') {
                all[static_cast<std::size_t>(i)] = '0';
            } else {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) all.insert(0, 1, '1');
        whole = all.substr(0, all.size() - keep);
        fraction = all.substr(all.size() - keep);
        Trim();
    }
};

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    d.whole = v == 0 ? std::string() : std::to_string(v);
    return d;
}

Decimal FromSigned(int64_t v) {
    uint64_t magnitude = v < 0 ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
    return FromUnsigned(magnitude, v < 0);
}

// The exact decimal expansion of a finite double.
Decimal FromDouble(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    double a = std::fabs(v);
    if (a == 0) return d;
    int exp = 0;
    double m = std::frexp(a, &exp);
    auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
    int scale = exp - 53 + std::countr_zero(mantissa);
    int fractionDigits = scale >= 0 ? 0 : -scale;
    std::array<char, 1800> buf;
    auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, fractionDigits);
    std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    auto dot = text.find('.');
    d.whole = std::string(text.substr(0, dot));
    if (dot != std::string_view::npos) d.fraction = std::string(text.substr(dot + 1));
    d.Trim();
    return d;
}

bool IsIntegral(const FormatArg& a) {
    return a.kind() == FormatArg::Kind::Signed || a.kind() == FormatArg::Kind::Unsigned;
}

bool IsFloating(const FormatArg& a) {
    return a.kind() == FormatArg::Kind::Double || a.kind() == FormatArg::Kind::Float;
}

Decimal ToDecimal(const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Signed:
            return FromSigned(a.asSigned());
        case FormatArg::Kind::Unsigned:
            return FromUnsigned(a.asUnsigned(), false);
        default:
            return FromDouble(a.asDouble());
    }
}

std::string Group(const std::string& digits) {
    std::string out;
    const auto n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Digits and decimal exponent of the shortest text that reads back as the same value.
void Shortest(const FormatArg& a, std::string& digits, int& exponent) {
    std::array<char, 64> buf;
    std::to_chars_result res;
    if (a.kind() == FormatArg::Kind::Float)
        res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(static_cast<float>(a.asDouble())),
                            std::chars_format::scientific);
    else
        res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(a.asDouble()),
                            std::chars_format::scientific);
    std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    auto e = text.find('e');
    digits.clear();
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
}

std::string Exponent(int exponent, int minDigits, bool upper) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return std::string(1, upper ? 'E' : 'e') + (exponent < 0 ? "-" : "+") + digits;
}

// digits d1d2d3... times 10^exponent (value d1.d2d3 x 10^exponent), written fixed or scientific.
std::string Place(const std::string& digits, int exponent, bool scientific, bool upper) {
    if (scientific) {
        std::string out(1, digits[0]);
        if (digits.size() > 1) out.append(1, '.').append(digits, 1);
        return out + Exponent(exponent, 2, upper);
    }
    if (exponent < 0)
        return std::string("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    auto pointAt = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= pointAt) return digits + std::string(pointAt - digits.size(), '0');
    return digits.substr(0, pointAt).append(1, '.').append(digits, pointAt);
}

// The default text form ("G" without precision, and "R").
std::string General(const FormatArg& a, int precision, bool upper) {
    if (IsIntegral(a) && precision <= 0) {
        Decimal d = ToDecimal(a);
        return std::string(d.negative ? "-" : "").append(d.whole.empty() ? std::string("0") : d.whole);
    }
    double v = IsIntegral(a) ? (a.kind() == FormatArg::Kind::Signed ? static_cast<double>(a.asSigned())
                                                                    : static_cast<double>(a.asUnsigned()))
                             : a.asDouble();
    if (!std::isfinite(v)) return NonFinite(v);
    if (v == 0) return "0";
    std::string digits;
    int exponent = 0;
    int limit = a.kind() == FormatArg::Kind::Float ? 7 : 15;
    if (precision <= 0) {
        Shortest(a, digits, exponent);
    } else {
        Decimal d = FromDouble(std::fabs(v));
        // Round to `precision` significant digits.
        std::string all = d.whole + d.fraction;
        auto first = all.find_first_not_of('0');
        exponent = static_cast<int>(d.whole.size()) - 1 - static_cast<int>(first);
        d.Shift(-exponent);
        d.Round(precision - 1);
        if (d.whole.size() > 1) {  // rounding carried into a new digit: 9.99 -> 10.0
            ++exponent;
            d.Shift(-1);
            d.Round(precision - 1);
        }
        digits = d.whole + d.fraction;
        limit = precision;
    }
    auto last = digits.find_last_not_of('0');
    digits.resize(last == std::string::npos ? 1 : last + 1);
    bool scientific = exponent >= limit || exponent < -5;
    return std::string(v < 0 ? "-" : "").append(Place(digits, exponent, scientific, upper));
}

std::string Signed(const Decimal& d, std::string body) {
    return std::string(d.negative && !d.IsZero() ? "-" : "").append(body);
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
    d.Round(decimals);
    std::string whole = d.whole.empty() ? "0" : d.whole;
    std::string body = grouped ? Group(whole) : whole;
    if (decimals > 0) body.append(1, '.').append(d.fraction);
    return Signed(d, body);
}

std::string Hex(const FormatArg& a, int minDigits, bool upper) {
    uint64_t bits =
        a.kind() == FormatArg::Kind::Signed ? static_cast<uint64_t>(a.asSigned()) : a.asUnsigned();
    if (a.bits() < 64) bits &= (uint64_t{1} << a.bits()) - 1;
    std::array<char, 32> buf;
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), bits, 16);
    std::string out(buf.data(), res.ptr);
    if (upper)
        for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (static_cast<int>(out.size()) < minDigits)
        out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
    return out;
}

std::string Scientific(const FormatArg& a, int decimals, bool upper) {
    Decimal d = ToDecimal(a);
    if (d.IsZero()) {
        std::string zero = "0";
        if (decimals > 0) zero.append(1, '.').append(static_cast<std::size_t>(decimals), '0');
        return Signed(d, zero.append(Exponent(0, 3, upper)));
    }
    std::string all = d.whole + d.fraction;
    int exponent = static_cast<int>(d.whole.size()) - 1 - static_cast<int>(all.find_first_not_of('0'));
    d.Shift(-exponent);
    d.Round(decimals);
    if (d.whole.size() > 1) {
        ++exponent;
        d.Shift(-1);
        d.Round(decimals);
    }
    std::string body = d.whole;
    if (decimals > 0) body.append(1, '.').append(d.fraction);
    return Signed(d, body + Exponent(exponent, 3, upper));
}

// A custom pattern such as "0.##", "#,##0", "00", "0.0%", "#;(#);zero".
std::string Custom(const FormatArg& a, std::string_view spec) {
    // Split into sections at unquoted ';'.
    std::vector<std::string_view> sections;
    {
        std::size_t start = 0;
        char quote = 0;
        for (std::size_t i = 0; i < spec.size(); ++i) {
            char c = spec[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\\') {
                ++i;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == ';') {
                sections.push_back(spec.substr(start, i - start));
                start = i + 1;
            }
        }
        sections.push_back(spec.substr(start));
    }
    Decimal value = ToDecimal(a);
    std::string_view pattern = sections[0];
    bool autoSign = true;
    if (value.negative && !value.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        pattern = sections[1];
        autoSign = false;
    } else if (value.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        pattern = sections[2];
    }

    // Read the pattern's shape.
    int wholePlaceholders = 0, minWhole = 0, minFraction = 0, maxFraction = 0, percent = 0,
        scaleThousands = 0;
    bool inFraction = false, grouping = false, seenZero = false, pendingCommas = false;
    int commaRun = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            auto end = pattern.find(c, i + 1);
            i = end == std::string_view::npos ? pattern.size() : end;
            continue;
        }
        if (c == '0' || c == '#') {
            if (pendingCommas && !inFraction) grouping = true;
            pendingCommas = false;
            commaRun = 0;
            if (inFraction) {
                ++maxFraction;
                if (c == '0') minFraction = maxFraction;
            } else {
                ++wholePlaceholders;
                if (c == '0') seenZero = true;
                if (seenZero) ++minWhole;
            }
        } else if (c == ',' && !inFraction) {
            if (wholePlaceholders > 0) {
                pendingCommas = true;
                ++commaRun;
            }
        } else if (c == '.' && !inFraction) {
            scaleThousands += pendingCommas ? commaRun : 0;
            pendingCommas = false;
            commaRun = 0;
            inFraction = true;
        } else if (c == '%') {
            ++percent;
        }
    }
    if (!inFraction && pendingCommas) scaleThousands += commaRun;

    value.Shift(2 * percent - 3 * scaleThousands);
    value.Round(maxFraction);
    while (static_cast<int>(value.fraction.size()) > minFraction && value.fraction.back() == '0')
        value.fraction.pop_back();
    std::string whole = value.whole;
    if (static_cast<int>(whole.size()) < minWhole)
        whole.insert(0, static_cast<std::size_t>(minWhole) - whole.size(), '0');
    if (grouping) whole = Group(whole);

    std::string out;
    if (autoSign && value.negative && !value.IsZero()) out += '-';
    int placeholderIndex = 0;
    std::size_t wholeUsed = 0;
    // With grouping, the digits come out as one run at the first placeholder.
    int wholeDigitsLeft = static_cast<int>(whole.size());
    std::size_t fractionIndex = 0;
    inFraction = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[++i];
            continue;
        }
        if (c == '\'' || c == '"') {
            auto end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) end = pattern.size();
            out += pattern.substr(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (c == '0' || c == '#') {
            if (inFraction) {
                if (fractionIndex < value.fraction.size()) out += value.fraction[fractionIndex++];
                continue;
            }
            int remaining = wholePlaceholders - placeholderIndex;  // this one included
            ++placeholderIndex;
            if (grouping) {
                if (placeholderIndex == 1) {
                    out += whole;
                    wholeUsed = whole.size();
                }
                continue;
            }
            // Right-align the digits on the placeholders; extra digits go to the first one.
            int take = placeholderIndex == 1 ? std::max(0, wholeDigitsLeft - (remaining - 1))
                                             : (wholeDigitsLeft >= remaining ? 1 : 0);
            out += whole.substr(wholeUsed, static_cast<std::size_t>(take));
            wholeUsed += static_cast<std::size_t>(take);
            wholeDigitsLeft -= take;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            if (!value.fraction.empty()) out += '.';
        } else if (c == ',' && !inFraction) {
            // Grouping or scaling marker, not a literal.
        } else {
            out += c;
        }
    }
    return out;
}

std::string Padded(std::string text, int width) {
    auto w = static_cast<std::size_t>(std::abs(width));
    if (text.size() >= w) return text;
    if (width < 0) return text + std::string(w - text.size(), ' ');
    return std::string(w - text.size(), ' ') + text;
}

}  // namespace

std::string FormatValue(const FormatArg& a, std::string_view spec) {
    switch (a.kind()) {
        case FormatArg::Kind::Null:
            return "";
        case FormatArg::Kind::String:
            return a.text();
        case FormatArg::Kind::Bool:
            return a.asSigned() ? "True" : "False";
        default:
            break;
    }
    if (IsFloating(a) && !std::isfinite(a.asDouble()) && !spec.empty()) return NonFinite(a.asDouble());
    if (spec.empty()) return General(a, 0, true);

    // A standard format is one letter and at most two digits.
    char letter = spec[0];
    bool standard = std::isalpha(static_cast<unsigned char>(letter)) && spec.size() <= 3;
    int precision = -1;
    if (standard && spec.size() > 1) {
        precision = 0;
        for (char c : spec.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                standard = false;
                break;
            }
            precision = precision * 10 + (c - '0');
        }
    }
    if (!standard) return Custom(a, spec);

    const bool upper = std::isupper(static_cast<unsigned char>(letter));
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'D': {
            if (!IsIntegral(a)) throw FormatError("format D needs an integer");
            Decimal d = ToDecimal(a);
            std::string digits = d.whole.empty() ? "0" : d.whole;
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            return Signed(d, digits);
        }
        case 'X':
            if (!IsIntegral(a)) throw FormatError("format X needs an integer");
            return Hex(a, precision, upper);
        case 'N':
            return Fixed(ToDecimal(a), precision < 0 ? 2 : precision, true);
        case 'F':
            return Fixed(ToDecimal(a), precision < 0 ? 2 : precision, false);
        case 'P': {
            Decimal d = ToDecimal(a);
            d.Shift(2);
            return Fixed(d, precision < 0 ? 2 : precision, true) + " %";
        }
        case 'E':
            return Scientific(a, precision < 0 ? 6 : precision, upper);
        case 'G':
            return General(a, precision, upper);
        case 'R':
            return General(a, 0, upper);
        default:
            break;
    }
    throw FormatError("unknown format '" + std::string(spec) + "'");
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const std::size_t n = format.size();
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < n && format[i] == ' ') ++i;
    };
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError("unmatched '}' in format");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        skipSpaces();
        if (i >= n || !std::isdigit(static_cast<unsigned char>(format[i])))
            throw FormatError("placeholder without an index");
        std::size_t index = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(format[i]))) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            if (index > 1000000) throw FormatError("placeholder index too large");
            ++i;
        }
        skipSpaces();
        int width = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            bool left = i < n && format[i] == '-';
            if (left) ++i;
            if (i >= n || !std::isdigit(static_cast<unsigned char>(format[i])))
                throw FormatError("alignment without a width");
            while (i < n && std::isdigit(static_cast<unsigned char>(format[i]))) {
                width = width * 10 + (format[i] - '0');
                if (width > 100000) throw FormatError("alignment too wide");
                ++i;
            }
            if (left) width = -width;
            skipSpaces();
        }
        std::string_view spec;
        if (i < n && format[i] == ':') {
            ++i;
            auto end = format.find_first_of("{}", i);
            if (end == std::string_view::npos || format[end] == '{')
                throw FormatError("unterminated placeholder");
            spec = format.substr(i, end - i);
            i = end;
        }
        if (i >= n || format[i] != '}') throw FormatError("unterminated placeholder");
        ++i;
        if (index >= args.size())
            throw FormatError("placeholder {" + std::to_string(index) + "} has no argument");
        out += Padded(FormatValue(args[index], spec), width);
    }
    return out;
}

}  // namespace Platform
