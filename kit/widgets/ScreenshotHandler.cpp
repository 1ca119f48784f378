/*
 * Takes a capture request and serves it in the next LateUpdate: the renderer's last frame is
 * resampled to the asked size, written to disk if a file name is set, and handed to the callback.
 * TakeScreenshot stores only the size and a flag, so a second request before LateUpdate replaces
 * the first. A file error is logged but does not keep the image from the callback.
 */
#include "kit/widgets/ScreenshotHandler.h"

#include <filesystem>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/render/IRenderer.h"
#include "platform/render/ScreenshotWriter.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(ScreenshotHandler);

namespace {
// A plain file name or a relative path that stays inside the data folder.
bool IsSafeRelativeName(const std::string& name) {
    const std::filesystem::path p(name);
    // The root checks are needed beside is_absolute: on Windows a name like C:shot.png has a root
    // name and yet is not absolute.
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole path components are compared, so a..b.png passes while shots/../x.png is refused.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void ScreenshotHandler::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_cam", _cam).Field("_fileSave", _fileSave);
}

void ScreenshotHandler::TakeScreenshot(int width, int height) {
    // A refused size returns before anything is stored, so a request armed earlier stays as it
    // was.
    if (width <= 0 || height <= 0 || width > Platform::Image::kMaxSide ||
        height > Platform::Image::kMaxSide) {
        Platform::Debug::LogError("[ScreenshotHandler] refused a capture of " + std::to_string(width) +
                                  " x " + std::to_string(height));
        return;
    }
    _width = width;
    _height = height;
    _takeScreenshotOnNextFrame = true;
}

Platform::Image ScreenshotHandler::Resample(const Platform::Image& frame, int width, int height) {
    Platform::Image out(width, height);
    if (frame.Empty()) return out;
    for (int y = 0; y < height; ++y) {
        // The product is formed in 64 bits before dividing, so it cannot overflow an int.
        // Shrinking 8 rows to 4 reads rows 0, 2, 4 and 6; as y stays below height, sy stays below
        // the frame's height.
        const int sy = static_cast<int>((static_cast<long long>(y) * frame.Height()) / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>((static_cast<long long>(x) * frame.Width()) / width);
            out.Set(x, y, frame.At(sx, sy));
        }
    }
    return out;
}

void ScreenshotHandler::LateUpdate() {
    if (!_takeScreenshotOnNextFrame) return;
    // Cleared before the work, so a failure is not retried every frame and the callback may arm
    // the next capture.
    _takeScreenshotOnNextFrame = false;
    Platform::IRenderer* renderer = Platform::IRenderer::Current();
    if (!renderer) {
        Platform::Debug::LogError("[ScreenshotHandler] no renderer is attached: nothing was captured");
        if (Callback) Callback(nullptr);
        return;
    }
    auto shot = std::make_shared<const Platform::Image>(Resample(renderer->LastFrame(), _width, _height));
    if (!_fileSave.empty()) {
        if (!IsSafeRelativeName(_fileSave))
            Platform::Debug::LogError("[ScreenshotHandler] file name leaves the data folder: " + _fileSave);
        else if (!Platform::ScreenshotWriter::Write(*shot, Platform::Paths::DataDir() / _fileSave))
            Platform::Debug::LogError("[ScreenshotHandler] could not write " + _fileSave);
    }
    if (Callback) Callback(shot);
}

}  // namespace Brisko::Utils
