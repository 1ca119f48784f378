/*
 * Writes each message to stderr and an optional file as a line such as "[warning] text", and
 * passes the level and raw text to the registered sinks. The Log methods all funnel into Write,
 * which works on one shared LogState under its mutex. The setters take the same lock, so settings
 * can change while other threads log. The minimum level filters stderr alone; the file and the
 * sinks get every message.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

namespace Platform {

namespace {
struct LogState {
    // Guards every other field here. It is not recursive, so code that holds it must not call back
    // into Debug.
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    std::ofstream file;
    bool stderrEnabled = true;
    LogLevel minStderr = LogLevel::Info;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may happen during exit
    return *state;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Debug::LogException(std::string_view message) {
    Write(LogLevel::Exception, message);
}
void Debug::LogException(const std::exception& e) {
    Write(LogLevel::Exception, e.what());
}

void Debug::Write(LogLevel level, std::string_view message) {
    std::map<int, Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.stderrEnabled && level >= s.minStderr) {
            std::cerr << '[' << ToString(level) << "] " << message << '\n';
        }
        if (s.file.is_open()) {
            s.file << '[' << ToString(level) << "] " << message << '\n';
            // Info lines may wait in the stream's buffer; from Warning up they are pushed out at
            // once, so a crash soon after does not lose them.
            if (level >= LogLevel::Warning) s.file.flush();
        }
        sinks = s.sinks;
    }
    // Sinks run outside the lock so that a sink may log or unregister itself.
    for (auto& [id, sink] : sinks) sink(level, message);
}

int Debug::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused, so removing an old id a second time erases nothing.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

// A Write on another thread that has already copied the sinks can still call this one after the
// removal returns.
void Debug::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Debug::SetLogFile(const std::filesystem::path& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Closing comes before the early returns, so an empty or refused path leaves no file open.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Appending through a planted link would write our log into whatever file it names.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        // Printed directly because the lock is held here and Debug::Write would try to take it
        // again.
        std::fprintf(stderr, "[Log] the log file %s is a symbolic link; logging to stderr only\n",
                     path.string().c_str());
        return;
    }
    s.file.open(path, std::ios::app);
}

void Debug::SetStderrEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

void Debug::SetMinimumStderrLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minStderr = level;
}

}  // namespace Platform
