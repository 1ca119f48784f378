#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "tests/fuzz/FuzzRegistry.h"
#include "tests/fuzz/FuzzTarget.h"

namespace FuzzSupport {

std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> targets;
    return targets;
}

bool Register(const char* name, Entry entry) {
    Registry()[name] = entry;
    return true;
}

void QuietOnce() {
    static const bool done = [] {
        // Bad input is logged as an error by design; a fuzzer prints nothing of it.
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
        Platform::Clock::UseVirtual(true);
        if (!std::getenv("MOORVALE_CONTENT_DIR"))
            Platform::Paths::SetContentDir(std::filesystem::path(MOORVALE_SOURCE_DIR) / "content");
        return true;
    }();
    (void)done;
}

}  // namespace FuzzSupport
