/*
 * Converts points between screen and world through the live manager's UI camera. Both conversions
 * look the camera up on each call, so a replaced manager takes effect at once.
 */
#include "framework/UI/Scripts/UIManager.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/ui/RectTransformUtility.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIManager);

void UIManager::VisitFields(Platform::FieldVisitor& v) { v.Field("UICamera", UICamera); }

Platform::Camera* UIManager::CurrentUICamera() {
    // Checked first because Instance() is dereferenced below.
    if (!IsInstanceValid()) return nullptr;
    return Instance()->UICamera.Get();
}

Platform::Vector3 UIManager::ScreenToWorld(Platform::Vector2 screenPoint) {
    if (Platform::Camera* cam = CurrentUICamera()) return cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // Without a camera, the pixel coordinates already serve as world units.
    return {screenPoint.x, screenPoint.y, 0};
}

Platform::Vector2 UIManager::WorldToScreen(Platform::Vector3 worldPoint) {
    return Platform::UI::RectTransformUtility::WorldToScreenPoint(CurrentUICamera(), worldPoint);
}

}  // namespace Dask::UI
