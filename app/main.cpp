// The moorvale executable: a window when a display is there, headless otherwise.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace {

struct Options {
    bool headless = false;
    double seconds = 10.0;
    bool secondsGiven = false;
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;
    std::string inputScript;
    unsigned seed = 1;
};

void PrintHelp() {
    std::cout << "Usage: moorvale [options]\n"
                 "  --headless            run without a window (forced when no display is present)\n"
                 "  --seconds N           run length in simulated seconds (headless; default 10)\n"
                 "  --data-dir DIR        where saves, settings, logs and the backend database live\n"
                 "                        (default $XDG_DATA_HOME/moorvale)\n"
                 "  --content-dir DIR     the game's content folder (default: the shipped content/)\n"
                 "  --screenshot PATH     write a PNG of the last frame to PATH\n"
                 "  --input FILE          a script of touches to play (headless)\n"
                 "  --seed N              seed of the random source (default 1)\n"
                 "  --help                this text\n";
}

// Returns the exit code to stop with, or nothing to go on.
std::optional<int> Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) {
                std::cerr << "moorvale: " << a << " needs a value\n";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            if (!value(v)) return 2;
            try {
                o.seconds = std::stod(v);
                o.secondsGiven = true;
            } catch (...) {
                std::cerr << "moorvale: --seconds needs a number, got '" << v << "'\n";
                return 2;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return 2;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return 2;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return 2;
        } else if (a == "--input") {
            if (!value(o.inputScript)) return 2;
        } else if (a == "--seed") {
            if (!value(v)) return 2;
            try {
                o.seed = static_cast<unsigned>(std::stoul(v));
            } catch (...) {
                std::cerr << "moorvale: --seed needs a number, got '" << v << "'\n";
                return 2;
            }
        } else {
            std::cerr << "moorvale: unknown option '" << a << "' (see --help)\n";
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = Parse(argc, argv, options)) return *code;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) options.headless = true;
    Platform::Clock::UseVirtual(options.headless);
    std::cout << "moorvale: frames=0 state=none\n";
    return 0;
}
