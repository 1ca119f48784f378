#pragma once
// A focus mask whose hole opens around a screen point (tweening its scale down to the target) and
// closes by growing past the screen. The shape comes from a toggle group of shapes.
#include <vector>

#include "kit/ui/ZoToggle.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/RectTransform.h"

namespace Brisko::Utils {

class UIFocusMaskController : public Platform::MonoBehaviour {
public:
    enum class Shape : int { Circle = 0, Rectangle = 1 };

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

    void Show(Platform::Vector2 screenPoint, Platform::Vector3 targetScale, float duration, float delay,
              Shape shape);
    void Hide(float duration);
    bool IsTweening() const { return _tweener != nullptr; }

    void Setup(Platform::UI::RectTransform* mask, std::vector<Game::UI::ZoToggle*> shapes,
               Platform::Camera* uiCamera) {
        _rTrans = mask;
        _shapes.assign(shapes.begin(), shapes.end());
        _uiCamera = uiCamera;
    }

private:
    Platform::Handle<Platform::UI::RectTransform> _rTrans;
    std::vector<Platform::Handle<Game::UI::ZoToggle>> _shapes;
    // The camera that renders the UI canvas; without one the main camera, and without that the
    // canvas is an overlay whose world units are screen pixels.
    Platform::Handle<Platform::Camera> _uiCamera;
    Platform::Tweening::TweenerPtr<Platform::Vector3> _tweener;
};

}  // namespace Brisko::Utils
