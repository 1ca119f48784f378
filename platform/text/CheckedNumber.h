#pragma once
// The one checked way from a JSON or table number to an integer: a value out of the type's range,
// a fraction or a non-finite number is "none" rather than a cast with undefined behaviour.
// Sums of amounts saturate instead of wrapping.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

class CheckedNumber {
    template <class T>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};
    template <class T>
    struct IsStringMap : std::false_type {};
    template <class V, class C, class A>
    struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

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

    // j as T, the way j.get<T>() reads it, except that a number which does not fit T (an int of
    // 1e300, a float of 1e39) throws std::out_of_range instead of being cast, which for a double
    // is undefined behaviour. Whole numbers, enums (by their underlying number), floats, and lists
    // and string-keyed maps of them are checked; any other T is read by j.get<T>().
    template <class T, class J>
    static T Get(const J& j) {
        if constexpr (std::is_same_v<T, bool>) {
            return j.template get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(Get<std::underlying_type_t<T>>(j));
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number()) return j.template get<T>();  // the library's own type error
            if (auto n = FromJson<T>(j)) return *n;
            throw std::out_of_range("number " + j.dump() + " is not a whole number in range");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return j.template get<T>();
            const double d = j.template get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                throw std::out_of_range("number " + j.dump() + " is out of range");
            return static_cast<T>(d);
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return j.template get<T>();
            T out;
            out.reserve(j.size());
            for (const auto& e : j) out.push_back(Get<typename T::value_type>(e));
            return out;
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) return j.template get<T>();
            T out;
            for (auto e = j.begin(); e != j.end(); ++e)
                out.emplace(e.key(), Get<typename T::mapped_type>(*e));
            return out;
        } else {
            return j.template get<T>();
        }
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
