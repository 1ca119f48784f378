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

enum class ScreenOrientation : int {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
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
    // The part of the screen no notch or rounded corner covers, in pixels from the bottom-left;
    // the whole screen unless a backend or a test sets one.
    static void SafeArea(float& x, float& y, float& width, float& height);
    static void SetSafeArea(float x, float y, float width, float height);
    static void ClearSafeArea();
    // A desktop window has no orientation of its own: portrait when taller than wide.
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    // A phone's screen turns and has a safe area; a desktop window only resizes.
    static bool IsMobilePlatform();
};

}  // namespace Platform
