#pragma once
// The process's off-screen OpenGL 3.3 core context: Mesa's EGL without a window system
// (surfaceless, else the default display with a 1x1 pbuffer), llvmpipe where no GPU is. Made on
// first use and kept for the life of the process: the EGL display is never terminated, because
// unloading the driver mid-run leaks its JIT and anything still pointing into it.
#include <string>

namespace Platform {

class OffscreenContext {
public:
    // Makes the shared context current; false when none can be made (the reason is in error()).
    static bool MakeCurrent();
    // Why the context could not be made; empty when it could (or was never asked for).
    static const std::string& error();
};

}  // namespace Platform
