/*
 * Turns compiler-encoded type names into readable ones, falling back to the input.
 */
#include "kit/utils/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Game::Utilities {

std::string Demangle(const char* mangledName) {
    int status = 0;
    // The demangler allocates with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangledName);
}

}  // namespace Game::Utilities
