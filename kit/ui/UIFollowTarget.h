#pragma once
// Keeps a UI element over an object of the 3D world (a name tag, a bubble over a guest). It
// places again only when the target, its position or the camera moved since the last placement.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"

namespace Dask::UI {

class UIFollowTarget : public Platform::MonoBehaviour {
public:
    Platform::Handle<Platform::Camera> _cam;
    Platform::Handle<Platform::Transform> target;
    Platform::Handle<Platform::UI::Canvas> canvas;
    Platform::Vector3 offset{0, 0, 0};

    void VisitFields(Platform::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override { Follow(); }
    void OnDisable() override { oldTarget.Reset(); }

    Platform::UI::RenderMode CanvasRenderMode() const;
    void SetFollowTarget(Platform::Transform* newTarget);
    void ForgetTarget();
    // targetPos in canvas units relative to the canvas centre.
    static Platform::Vector3 GetScreenPosition(Platform::Transform* transform, Platform::Vector3 targetPos,
                                               Platform::UI::Canvas* canvas, Platform::Camera* cam);
    // Places the element now (when anything it depends on changed).
    void Follow();

private:
    Platform::Vector3 oldTargetPos{-10000, 0, 0};
    float oldCameraSize = 0;
    Platform::Vector3 oldCameraPos{0, 0, 0};
    Platform::Handle<Platform::Transform> oldTarget;
};

}  // namespace Dask::UI
