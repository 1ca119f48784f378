#pragma once
// Names of enumeration members, for the enum cells of the design tables, log lines and keys that are
// stored by member name. Each enumeration that needs them specialises EnumInfo with MOORVALE_ENUM_INFO.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Orl {

template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::FullName;
    EnumInfo<E>::Members;
};

// The member's name; empty when the value has no member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [member, name] : EnumInfo<E>::Members)
        if (member == value) return name;
    return {};
}

// The member's name, or the number for a value without a member (as .NET prints it).
template <NamedEnum E>
std::string EnumToString(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
constexpr bool IsDefined(E value) {
    return !EnumName(value).empty();
}

// Exact, case-sensitive member name.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [member, memberName] : EnumInfo<E>::Members)
        if (memberName == name) return member;
    return std::nullopt;
}

// Case-insensitive member name (the design tables are typed by hand).
template <NamedEnum E>
std::optional<E> EnumFromNameIgnoreCase(std::string_view name) {
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    for (const auto& [member, memberName] : EnumInfo<E>::Members) {
        if (memberName.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = lower(memberName[i]) == lower(name[i]);
        if (same) return member;
    }
    return std::nullopt;
}

// The member with the lowest value.
template <NamedEnum E>
constexpr E LowestMember() {
    const auto& members = EnumInfo<E>::Members;
    E lowest = members[0].first;
    for (const auto& entry : members)
        if (entry.first < lowest) lowest = entry.first;
    return lowest;
}

}  // namespace Orl

#define MOORVALE_ENUM_INFO(E, FULLNAME, ...)                                                          \
    template <>                                                                                       \
    struct Orl::EnumInfo<E> {                                                                         \
        static constexpr std::string_view FullName = FULLNAME;                                        \
        static constexpr auto Members = std::to_array<std::pair<E, std::string_view>>({__VA_ARGS__}); \
    }
