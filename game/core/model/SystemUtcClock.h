/*
 * Answers the clock interface with the system clock's time in whole seconds since the Unix epoch.
 */
#pragma once
// The system's wall clock.
#include <chrono>

#include "game/core/model/IUtcClock.h"

namespace Game::Domain {

class SystemUtcClock final : public IUtcClock {
public:
    int64_t UtcNowSeconds() const override {
        using namespace std::chrono;
        // The cast drops the fraction: 1.9 seconds past the epoch gives 1.
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    std::string_view ImplementationName() const override { return "SystemUtcClock"; }
};

}  // namespace Game::Domain
