#pragma once
// The UI framework's scene-placed manager. For now it only carries the camera that renders the
// UI canvas; the kit's widgets turn screen points into world points with it.
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Camera.h"

namespace Dask::UI {

class UIManager : public Dask::Utils::ManualSingletonMono<UIManager> {
public:
    Platform::Handle<Platform::Camera> UICamera;

    void VisitFields(Platform::FieldVisitor& v) override;

    // The UI camera of the live manager; none without a manager or camera (an overlay canvas,
    // whose world units are screen pixels).
    static Platform::Camera* CurrentUICamera();
    // Screen pixels to a world point at depth 0 and back, through the UI camera.
    static Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPoint);
    static Platform::Vector2 WorldToScreen(Platform::Vector3 worldPoint);
};

}  // namespace Dask::UI
