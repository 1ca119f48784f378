#pragma once
// Readable, namespace-qualified type names for logs and errors ("Game::States::GamePlayState").
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Game::Utilities {

std::string Demangle(const char* mangledName);
inline std::string TypeName(const std::type_info& type) {
    return Demangle(type.name());
}
inline std::string TypeName(std::type_index type) {
    return Demangle(type.name());
}

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Game::Utilities
