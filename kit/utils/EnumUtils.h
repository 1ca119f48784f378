#pragma once
// Enums by name and value. C++ has no enum reflection, so an enum lists its names once, at namespace
// scope right after its declaration:
//
//   enum class EntityType { Room = 0, Toilet = 1, Sauna = 4 };
//   MOORVALE_ENUM_NAMES(EntityType, Room, Toilet, Sauna)
//
// (declaration order; explicit values stay in the enum). Then EnumUtils<EntityType>::ToString(e),
// Parse("Toilet"), TryParse("4", out), GetValues(), GetCount().
#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/utils/ForEachMacro.h"

namespace Game::Utilities {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
class EnumUtils {
    static_assert(std::is_enum_v<E>, "EnumUtils is for enums");
    using Underlying = std::underlying_type_t<E>;

    static constexpr auto kEntries = MoorvaleEnumEntries(static_cast<E*>(nullptr));
    static constexpr const auto& Entries() { return kEntries; }

public:
    static constexpr int GetCount() { return static_cast<int>(Entries().size()); }

    static std::vector<E> GetValues() {
        std::vector<E> out;
        out.reserve(Entries().size());
        for (const auto& e : Entries()) out.push_back(e.value);
        return out;
    }

    static bool IsDefined(E value) {
        for (const auto& e : Entries())
            if (e.value == value) return true;
        return false;
    }

    // The name, or the number for a value without a name.
    static std::string ToString(E value) {
        for (const auto& e : Entries())
            if (e.value == value) return std::string(e.name);
        return std::to_string(static_cast<long long>(static_cast<Underlying>(value)));
    }

    // A name (case-sensitive) or a number; std::invalid_argument otherwise.
    static E Parse(std::string_view text) {
        E out{};
        if (ParseName(text, out)) return out;
        Underlying number{};
        if (ParseNumber(text, number)) return static_cast<E>(number);
        throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
    }

    // A defined name or value; otherwise result is the zero value and false.
    static bool TryParse(std::string_view text, E& result) {
        if (ParseName(text, result)) return true;
        Underlying number{};
        if (ParseNumber(text, number) && IsDefined(static_cast<E>(number))) {
            result = static_cast<E>(number);
            return true;
        }
        result = E{};
        return false;
    }

private:
    static bool ParseName(std::string_view text, E& out) {
        for (const auto& e : Entries())
            if (e.name == text) {
                out = e.value;
                return true;
            }
        return false;
    }
    static bool ParseNumber(std::string_view text, Underlying& out) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        if (text.empty()) return false;
        if (text.front() == '+') text.remove_prefix(1);
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
};

}  // namespace Game::Utilities

#define MOORVALE_ENUM_ENTRY(name) ::Game::Utilities::EnumEntry<MoorvaleEnum_>{MoorvaleEnum_::name, #name},
#define MOORVALE_ENUM_NAMES(E, ...)                                                                      \
    [[maybe_unused]] inline constexpr auto MoorvaleEnumEntries(E*) {                                     \
        using MoorvaleEnum_ = E;                                                                         \
        return std::array<::Game::Utilities::EnumEntry<E>,                                               \
                          std::initializer_list<int>{MOORVALE_FOR_EACH(MOORVALE_ENUM_ONE_, __VA_ARGS__)} \
                              .size()>{{MOORVALE_FOR_EACH(MOORVALE_ENUM_ENTRY, __VA_ARGS__)}};           \
    }
#define MOORVALE_ENUM_ONE_(name) 0,
