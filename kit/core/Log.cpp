/*
 * Forwards messages to the engine's debug log, with Info alone checking the switch first.
 */
#include "kit/core/Log.h"

#include "platform/engine/Log.h"

namespace Game {

void Log::Info(std::string_view message) {
    // The caller has built its text by this point, so a disabled Info still costs the formatting.
    if (IsLogsEnabled) Platform::Debug::Log(message);
}
void Log::Warning(std::string_view message) {
    Platform::Debug::LogWarning(message);
}
void Log::Error(std::string_view message) {
    Platform::Debug::LogError(message);
}
void Log::Exception(const std::exception& exception) {
    Platform::Debug::LogException(exception);
}
void Log::Exception(std::string_view message) {
    Platform::Debug::LogException(message);
}

}  // namespace Game
