#pragma once
// Captures the next rendered frame at a given size: optionally written as a PNG under the data
// folder, and handed to the callback. The frame comes from the installed renderer; without one
// the capture fails with a logged error and the callback receives none.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"

namespace Brisko::Utils {

class ScreenshotHandler : public Platform::MonoBehaviour {
public:
    std::function<void(std::shared_ptr<const Platform::Image>)> Callback;

    void VisitFields(Platform::FieldVisitor& v) override;
    void LateUpdate() override;

    // Arms the capture for the end of this frame; a size that is not positive (or too large) is
    // refused.
    void TakeScreenshot(int width, int height);
    bool IsArmed() const { return _takeScreenshotOnNextFrame; }

    void SetFileSave(std::string fileName) { _fileSave = std::move(fileName); }
    // Nearest-pixel resampling of a frame to the asked size.
    static Platform::Image Resample(const Platform::Image& frame, int width, int height);

private:
    Platform::Handle<Platform::Camera> _cam;
    std::string _fileSave;
    bool _takeScreenshotOnNextFrame = false;
    int _width = 0;
    int _height = 0;
};

}  // namespace Brisko::Utils
