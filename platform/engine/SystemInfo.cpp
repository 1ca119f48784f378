/*
 * Answers device and screen queries from one process-wide record, g_s, which the setters write and
 * the getters read. Memory and processor count are asked from the OS on every call until a setter
 * supplies a value, which then wins. The device id is read on first use and kept in the record.
 * SystemInfo and Screen share the record, so SystemInfo::Reset restores the screen settings too.
 */
#include "platform/engine/SystemInfo.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <thread>

namespace Platform {

namespace {
struct Settings {
    // Empty means "ask the OS"; a set value takes its place until Reset.
    std::optional<int> memory, processors;
    int graphicsMemory = 2048;
    int shaderLevel = 45;
    std::string deviceId;
    std::string deviceModel = "Linux PC";
    int width = 1080, height = 1920;
    bool fullScreen = false;
    RefreshRate refresh{60, 1};
    std::optional<std::array<float, 4>> safeArea;
    std::optional<ScreenOrientation> orientation;
};
Settings g_s;

int ReadMemoryMb() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 when a value is unavailable; 4096 MB is then reported.
    if (pages <= 0 || pageSize <= 0) return 4096;
    // The product is widened to 64 bits before the division to MB: 2097152 pages of 4096 bytes
    // give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string ReadDeviceId() {
    // The machine id is stable per installation; fall back to a fixed text when it is missing.
    std::ifstream in("/etc/machine-id");
    std::string id;
    if (in && std::getline(in, id) && !id.empty()) return id;
    return "00000000000000000000000000000000";
}
}  // namespace

int SystemInfo::systemMemorySize() {
    return g_s.memory ? *g_s.memory : ReadMemoryMb();
}
int SystemInfo::processorCount() {
    if (g_s.processors) return *g_s.processors;
    unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; callers then get 1.
    return n ? static_cast<int>(n) : 1;
}
int SystemInfo::graphicsMemorySize() {
    return g_s.graphicsMemory;
}
int SystemInfo::graphicsShaderLevel() {
    return g_s.shaderLevel;
}
std::string SystemInfo::deviceUniqueIdentifier() {
    // An empty id marks "not read yet", so setting an empty one makes the next call read it again.
    if (g_s.deviceId.empty()) g_s.deviceId = ReadDeviceId();
    return g_s.deviceId;
}
std::string SystemInfo::deviceModel() {
    return g_s.deviceModel;
}
std::string SystemInfo::operatingSystem() {
    return "Linux";
}
void SystemInfo::SetSystemMemorySize(int mb) {
    g_s.memory = mb;
}
void SystemInfo::SetProcessorCount(int count) {
    g_s.processors = count;
}
void SystemInfo::SetGraphicsMemorySize(int mb) {
    g_s.graphicsMemory = mb;
}
void SystemInfo::SetGraphicsShaderLevel(int level) {
    g_s.shaderLevel = level;
}
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) {
    g_s.deviceId = std::move(id);
}
void SystemInfo::SetDeviceModel(std::string model) {
    g_s.deviceModel = std::move(model);
}
void SystemInfo::Reset() {
    g_s = Settings{};
}

int Screen::width() {
    return g_s.width;
}
int Screen::height() {
    return g_s.height;
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
    // A size of zero or less keeps the old value on that axis, while the full-screen flag is
    // applied regardless.
    if (width > 0) g_s.width = width;
    if (height > 0) g_s.height = height;
    g_s.fullScreen = fullScreen;
}
bool Screen::fullScreen() {
    return g_s.fullScreen;
}
float Screen::dpi() {
    return 96.0f;
}
RefreshRate Screen::currentRefreshRate() {
    return g_s.refresh;
}
void Screen::SetRefreshRate(RefreshRate rate) {
    // A zero in either part is ignored and the previous rate stays.
    if (rate.numerator && rate.denominator) g_s.refresh = rate;
}
void Screen::SafeArea(float& x, float& y, float& width, float& height) {
    if (g_s.safeArea) {
        x = (*g_s.safeArea)[0], y = (*g_s.safeArea)[1], width = (*g_s.safeArea)[2],
        height = (*g_s.safeArea)[3];
        return;
    }
    // Without an override the area follows the current resolution; an override keeps its own
    // pixels when the resolution changes.
    x = 0, y = 0, width = static_cast<float>(g_s.width), height = static_cast<float>(g_s.height);
}
void Screen::SetSafeArea(float x, float y, float width, float height) {
    g_s.safeArea = std::array<float, 4>{x, y, width, height};
}
void Screen::ClearSafeArea() {
    g_s.safeArea.reset();
}
ScreenOrientation Screen::orientation() {
    if (g_s.orientation) return *g_s.orientation;
    // A square counts as portrait. The default 1080 by 1920 gives Portrait, 1920 by 1080 gives
    // LandscapeLeft.
    return g_s.height >= g_s.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
void Screen::SetOrientation(ScreenOrientation o) {
    g_s.orientation = o;
}
bool Screen::IsMobilePlatform() {
    return false;
}

}  // namespace Platform
