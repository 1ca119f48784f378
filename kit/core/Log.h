#pragma once
// The game's logging wrapper. Info is switched by IsLogsEnabled (off, and nothing turns it on);
// warnings, errors and exceptions always reach the engine's log.
#include <exception>
#include <string_view>

namespace Game {

class Log {
public:
    static inline bool IsLogsEnabled = false;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& exception);
    static void Exception(std::string_view message);
};

}  // namespace Game
