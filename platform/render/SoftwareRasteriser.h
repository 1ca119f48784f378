#pragma once
// Mesa's software rasteriser (llvmpipe, what draws where there is no GPU) starts a thread per core
// for its tiles unless LP_NUM_THREADS says otherwise. A 540x960 idle game keeps a few of them busy
// at most; the rest only cost a stack each. Hardware drivers ignore the variable.
namespace Platform {

class SoftwareRasteriser {
public:
    // Sets LP_NUM_THREADS to DefaultThreads() before the first GL context, unless the user set it.
    // Call before the driver loads (the window or the off-screen context is made).
    static void CapThreads();
    // A quarter of the cores, at least one and at most four.
    static int DefaultThreads(unsigned cores);
};

}  // namespace Platform
