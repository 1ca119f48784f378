/*
 * Saves the current frame as an image when the key is pressed, with the renderer doing the writing
 * and the local time giving the name. Capture can also be called directly; its failures are logged
 * and give an empty path, which Update ignores.
 */
#include "kit/utils/ScreenshotMaker.h"

#include "kit/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Paths.h"
#include "platform/input/Input.h"
#include "platform/render/IRenderer.h"

namespace Game::Utilities {

REGISTER_COMPONENT(ScreenshotMaker);

void ScreenshotMaker::Update() {
    if (Platform::Input::GetKeyDown(Platform::KeyCode::C)) Capture();
}

std::string ScreenshotMaker::FileNameFor(const std::tm& localTime) {
    char stamp[32] = {};
    // The stamp is precise to the second, so two captures within one second get the same path.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &localTime);
    return std::string("Screen") + stamp + ".png";
}

std::filesystem::path ScreenshotMaker::PathFor(const std::tm& localTime) {
    return Platform::Paths::DataDir() / "Screenshot" / FileNameFor(localTime);
}

std::filesystem::path ScreenshotMaker::Capture() {
    Platform::IRenderer* renderer = Platform::IRenderer::Current();
    if (!renderer) {
        Game::Log::Error("ScreenshotMaker: no renderer is attached, so there is no frame to save");
        return {};
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills a local struct instead of the static one that localtime shares between callers.
    localtime_r(&now, &local);
    std::filesystem::path path = PathFor(local);
    if (!renderer->SaveScreenshot(path)) {
        Game::Log::Error("ScreenshotMaker: could not save the screenshot to " + path.string());
        return {};
    }
    return path;
}

}  // namespace Game::Utilities
