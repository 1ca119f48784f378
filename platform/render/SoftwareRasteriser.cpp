/*
 * Picks a thread count from the number of cores and puts it in the environment for Mesa.
 */
#include "platform/render/SoftwareRasteriser.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace Platform {

int SoftwareRasteriser::DefaultThreads(unsigned cores) {
    // 12 cores give 3, 64 give 4; an unknown count, reported as 0, gives 1.
    return std::clamp(static_cast<int>(cores / 4), 1, 4);
}

void SoftwareRasteriser::CapThreads() {
    const std::string threads = std::to_string(DefaultThreads(std::thread::hardware_concurrency()));
    ::setenv("LP_NUM_THREADS", threads.c_str(), 0);  // 0: a value the user gave stays
}

}  // namespace Platform
