#pragma once
// The name of a member of one of the analytics vocabulary's enumerations, from its list of names
// in member order; empty for a value outside the list.
#include <array>
#include <cstddef>
#include <string_view>

namespace Brisko::Analytics {

template <class E, size_t N>
constexpr std::string_view VocabularyName(E value, const std::array<std::string_view, N>& names) {
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view();
}

}  // namespace Brisko::Analytics
