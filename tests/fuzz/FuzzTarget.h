#pragma once
// One harness body for two builds. With clang and MOORVALE_LIBFUZZER a harness file is its own
// libFuzzer executable (the body is LLVMFuzzerTestOneInput); otherwise the body registers under
// its name and the replay test feeds it every file of the target's corpus and crash folders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace FuzzSupport {
using Entry = int (*)(const std::uint8_t*, std::size_t);
bool Register(const char* name, Entry entry);
// Quiet logging and a clean world; run once per process before the first input.
void QuietOnce();
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
}  // namespace FuzzSupport

#ifdef MOORVALE_LIBFUZZER
#define MOORVALE_FUZZ_TARGET(name) \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define MOORVALE_FUZZ_TARGET(name)                                         \
    static int FuzzOne_##name(const std::uint8_t* data, std::size_t size); \
    [[maybe_unused]] static const bool kFuzzRegistered_##name =            \
        FuzzSupport::Register(#name, &FuzzOne_##name);                     \
    static int FuzzOne_##name(const std::uint8_t* data, std::size_t size)
#endif
