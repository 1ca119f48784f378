#pragma once
// Scales a sprite so it fills an orthographic camera's view (its height, and optionally its
// width), and optionally keeps it on the camera's position.
#include <memory>

#include "platform/async/Routine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"

namespace Brisko::Utils {

class AutoResizeSpriteRendererToScreen : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    void Fit();
    // Fits every _loopTime seconds while the behaviour runs.
    Platform::Async::Routine AutoFit();

    void Setup(Platform::Camera* cam, Platform::SpriteRenderer* renderer, bool fitWidth, bool fitHeight,
               bool followCamera, bool autoFit) {
        _cam = cam;
        _sprRenderer = renderer;
        _fitWidth = fitWidth;
        _fitHeight = fitHeight;
        _followCamera = followCamera;
        _autoFit = autoFit;
    }

private:
    Platform::Handle<Platform::Camera> _cam;
    Platform::Handle<Platform::SpriteRenderer> _sprRenderer;
    bool _fitWidth = false;
    bool _fitHeight = true;
    float _loopTime = 0.1f;
    bool _followCamera = false;
    bool _autoFit = true;
    float _lastOrthographicSize = 0;
    std::shared_ptr<const Platform::Image> _lastSprite;
};

}  // namespace Brisko::Utils
