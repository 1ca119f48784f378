#pragma once
// Composite formatting in the style the game's texts are written in: "{0} of {1:N0}",
// "{0,-8}|", "{{literal}}". Invariant culture: "." decimal point, "," thousands separator,
// "NaN", "Infinity". Supported number formats: D, N, F, P, X, E, G and R with an optional
// precision, and custom patterns built from 0 # . , % and quoted or escaped literals, with up
// to three ';' sections. Midpoints round away from zero on the exact value of the number.
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format, captured by value.
class FormatArg {
public:
    enum class Kind { Null, Bool, Signed, Unsigned, Double, Float, String };

    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : _kind(Kind::Bool), _signed(v) {}
    FormatArg(char c) : _kind(Kind::String), _text(1, c) {}
    template <std::signed_integral T>
    FormatArg(T v) : _kind(Kind::Signed), _signed(v), _bits(static_cast<int>(sizeof(T) * 8)) {}
    template <std::unsigned_integral T>
    FormatArg(T v) : _kind(Kind::Unsigned), _unsigned(v), _bits(static_cast<int>(sizeof(T) * 8)) {}
    FormatArg(double v) : _kind(Kind::Double), _double(v) {}
    FormatArg(float v) : _kind(Kind::Float), _double(v) {}
    FormatArg(const char* s) : _kind(s ? Kind::String : Kind::Null), _text(s ? s : "") {}
    FormatArg(std::string_view s) : _kind(Kind::String), _text(s) {}
    FormatArg(const std::string& s) : _kind(Kind::String), _text(s) {}

    Kind kind() const { return _kind; }
    int64_t asSigned() const { return _signed; }
    uint64_t asUnsigned() const { return _unsigned; }
    double asDouble() const { return _double; }
    const std::string& text() const { return _text; }
    int bits() const { return _bits; }

private:
    Kind _kind = Kind::Null;
    int64_t _signed = 0;
    uint64_t _unsigned = 0;
    double _double = 0;
    std::string _text;
    int _bits = 64;
};

// One value with one format string ("N0", "0.##", "" for the default text form).
// Throws FormatError for a format the value's type does not accept (D on a float).
std::string FormatValue(const FormatArg& value, std::string_view spec = {});

// Throws FormatError for a malformed format or a placeholder without its argument.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

// None instead of an exception.
template <class... Args>
std::optional<std::string> TryFormat(std::string_view format, const Args&... args) {
    try {
        return Format(format, args...);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

}  // namespace Platform
