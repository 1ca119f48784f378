#pragma once
// Device facts. Memory and processor count come from the OS; the graphics facts, the device
// identity and the display refresh rate are settings (a window backend or a test may set them).
#include <string>

namespace Platform {

struct RefreshRate {
    unsigned numerator = 60;
    unsigned denominator = 1;
    double value() const { return denominator ? static_cast<double>(numerator) / denominator : 0.0; }
};

class SystemInfo {
public:
    static int systemMemorySize();  // MB
    static int processorCount();
    static int graphicsMemorySize();  // MB
    static int graphicsShaderLevel();
    static std::string deviceUniqueIdentifier();
    static std::string deviceModel();
    static std::string operatingSystem();

    static void SetSystemMemorySize(int mb);
    static void SetProcessorCount(int count);
    static void SetGraphicsMemorySize(int mb);
    static void SetGraphicsShaderLevel(int level);
    static void SetDeviceUniqueIdentifier(std::string id);
    static void SetDeviceModel(std::string model);
    // Back to the OS readings and the defaults.
    static void Reset();
};

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();
    static float dpi();
    static RefreshRate currentRefreshRate();
    static void SetRefreshRate(RefreshRate rate);
};

}  // namespace Platform
