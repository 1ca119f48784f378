#pragma once
// Conversion of one design-table cell to a column's type. Each converter answers none when the cell
// does not hold a value of that type, which rejects the row.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/core/data/EnumInfo.h"

namespace Brisko::ConfigSystem {

// A moment without time zone, kept as 64-bit milliseconds since 0001-01-01 00:00:00 so any year of
// the "yyyy-MM-dd HH:mm:ss,fff" form fits.
struct ConfigDateTime {
    int64_t Milliseconds = 0;
    // Seconds since 1970-01-01 00:00:00 of the same wall-clock moment (64-bit).
    int64_t UnixSeconds() const;
    auto operator<=>(const ConfigDateTime&) const = default;
};

namespace Cell {

std::optional<bool> ToBool(std::string_view cell);
std::optional<int32_t> ToInt32(std::string_view cell);
std::optional<int64_t> ToInt64(std::string_view cell);
std::optional<float> ToFloat(std::string_view cell);
std::optional<double> ToDouble(std::string_view cell);
std::optional<ConfigDateTime> ToDateTime(std::string_view cell);
std::string_view Trim(std::string_view text);

template <Orl::NamedEnum E>
std::optional<E> ToEnum(std::string_view cell) {
    const std::string_view trimmed = Trim(cell);
    if (trimmed.empty()) return Orl::LowestMember<E>();
    return Orl::EnumFromNameIgnoreCase<E>(trimmed);
}

}  // namespace Cell

template <class F>
inline constexpr bool IsSupportedColumnType =
    std::is_same_v<F, bool> || std::is_same_v<F, int32_t> || std::is_same_v<F, int64_t> ||
    std::is_same_v<F, float> || std::is_same_v<F, double> || std::is_same_v<F, std::string> ||
    std::is_same_v<F, ConfigDateTime> || Orl::NamedEnum<F>;

// The cell as a value of F, or none.
template <class F>
std::optional<F> ConvertData(std::string_view cell) {
    static_assert(IsSupportedColumnType<F>, "column type has no cell converter");
    if constexpr (std::is_same_v<F, bool>)
        return Cell::ToBool(cell);
    else if constexpr (std::is_same_v<F, int32_t>)
        return Cell::ToInt32(cell);
    else if constexpr (std::is_same_v<F, int64_t>)
        return Cell::ToInt64(cell);
    else if constexpr (std::is_same_v<F, float>)
        return Cell::ToFloat(cell);
    else if constexpr (std::is_same_v<F, double>)
        return Cell::ToDouble(cell);
    else if constexpr (std::is_same_v<F, std::string>)
        return std::string(cell);
    else if constexpr (std::is_same_v<F, ConfigDateTime>)
        return Cell::ToDateTime(cell);
    else
        return Cell::ToEnum<F>(cell);
}

// The type's full name as the table messages print it.
template <class F>
std::string_view ColumnTypeName() {
    if constexpr (std::is_same_v<F, bool>)
        return "System.Boolean";
    else if constexpr (std::is_same_v<F, int32_t>)
        return "System.Int32";
    else if constexpr (std::is_same_v<F, int64_t>)
        return "System.Int64";
    else if constexpr (std::is_same_v<F, float>)
        return "System.Single";
    else if constexpr (std::is_same_v<F, double>)
        return "System.Double";
    else if constexpr (std::is_same_v<F, std::string>)
        return "System.String";
    else if constexpr (std::is_same_v<F, ConfigDateTime>)
        return "System.DateTime";
    else
        return Orl::EnumInfo<F>::FullName;
}

}  // namespace Brisko::ConfigSystem
