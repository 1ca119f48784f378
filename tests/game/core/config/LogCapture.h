/*
 * Sorts log messages into two lists by severity, through a sink that is registered for as long as
 * the object exists.
 */
#pragma once
// Collects the log lines written while it lives.
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace TestSupport {

class LogCapture {
public:
    LogCapture() {
        _id = Platform::Debug::AddSink([this](Platform::LogLevel level, std::string_view message) {
            (level >= Platform::LogLevel::Warning ? problems : infos).emplace_back(message);
        });
    }
    ~LogCapture() { Platform::Debug::RemoveSink(_id); }
    // The sink keeps this object's address, and a copy would remove the same sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool AnyProblemContains(std::string_view text) const {
        for (const auto& line : problems)
            if (line.find(text) != std::string::npos) return true;
        // Info lines are not searched.
        return false;
    }

    std::vector<std::string> problems;  // warnings and errors
    std::vector<std::string> infos;

private:
    int _id = 0;
};

}  // namespace TestSupport
