/*
 * Saves whatever LastFrame returns; Current gives null when no backend is installed or it is not
 * an IRenderer.
 */
#include "platform/render/IRenderer.h"

#include "platform/render/ScreenshotWriter.h"

namespace Platform {

bool IRenderer::SaveScreenshot(const std::filesystem::path& path) {
    return ScreenshotWriter::Write(LastFrame(), path);
}

IRenderer* IRenderer::Current() {
    return dynamic_cast<IRenderer*>(Application::backend());
}

}  // namespace Platform
