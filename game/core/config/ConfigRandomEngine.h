#pragma once
// The tables' own generator: uniform draws from one process-wide engine, seeded from the device
// until ConfigRandom::Seed reseeds it.
#include <cstdint>

#include "game/core/config/IConfigRandomSource.h"

namespace Orl::Config {

class ConfigRandomEngine final : public IConfigRandomSource {
public:
    int Range(int count) override;
    static void Seed(uint64_t seed);
    std::string_view ImplementationName() const override { return "ConfigRandomEngine"; }
};

}  // namespace Orl::Config
