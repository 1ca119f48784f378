#pragma once
// The engine's log: every message goes to the registered sinks (stderr and the log file in the
// data directory by default). Thread-safe: the remote-configuration worker may log too.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* ToString(LogLevel level);

class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void LogException(const std::exception& e);
    static void Write(LogLevel level, std::string_view message);

    // Extra sinks (tests capture the log through one). Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Also append every line to this file (created with its folders); empty path closes it.
    static void SetLogFile(const std::filesystem::path& path);
    static void SetStderrEnabled(bool enabled);
    static void SetMinimumStderrLevel(LogLevel level);
};

}  // namespace Platform
