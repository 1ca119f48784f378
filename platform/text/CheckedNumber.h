#pragma once
// The one checked way from a JSON or table number to an integer: a value out of the type's range,
// a fraction or a non-finite number is "none" rather than a cast with undefined behaviour.
// Sums of amounts saturate instead of wrapping.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Platform {

class CheckedNumber {
public:
    // A finite whole double inside T's range.
    template <class T>
    static std::optional<T> FromDouble(double d) {
        static_assert(std::is_integral_v<T>);
        if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
        // Both bounds as doubles: max() rounds up to a power of two, which is itself out of range.
        constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double hiExclusive = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
        if (d < lo || d >= hiExclusive) return std::nullopt;
        return static_cast<T>(d);
    }

    // Any JSON number (nlohmann::json or ordered_json) that fits T; none for the rest.
    template <class T, class J>
    static std::optional<T> FromJson(const J& j) {
        static_assert(std::is_integral_v<T>);
        if (j.is_number_unsigned()) {
            const auto u = j.template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        if (j.is_number_integer()) {
            const auto s = j.template get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (s < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    s > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            } else {
                if (s < 0 || static_cast<std::uint64_t>(s) > std::numeric_limits<T>::max())
                    return std::nullopt;
            }
            return static_cast<T>(s);
        }
        if (j.is_number_float()) return FromDouble<T>(j.template get<double>());
        return std::nullopt;
    }

    // The value, or fallback when it is missing or does not fit.
    template <class T, class J>
    static T FromJsonOr(const J& j, T fallback) {
        return FromJson<T>(j).value_or(fallback);
    }

    // The member key of an object as T, or fallback when missing, not a number or out of range.
    template <class T, class J>
    static T MemberOr(const J& object, const char* key, T fallback) {
        if (!object.is_object()) return fallback;
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        return FromJson<T>(*it).value_or(fallback);
    }

    // Decimal text (an optional '-' and digits, nothing else) that fits T.
    template <class T>
    static std::optional<T> FromText(std::string_view text) {
        T value{};
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
        return value;
    }

    static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
        std::int64_t out;
        if (__builtin_add_overflow(a, b, &out))
            return b > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
        return out;
    }
};

}  // namespace Platform
