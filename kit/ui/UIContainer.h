#pragma once
// One rectangle inside a popup (its animated content or its overlay), the display parts hiding
// switches off, and the start values its resets restore.
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Dask::UI {

struct UIContainer {
    static constexpr bool DEFAULT_DISABLE_CANVAS = true;
    static constexpr bool DEFAULT_DISABLE_OBJECT = true;
    static constexpr bool DEFAULT_DISABLE_GRAPHIC_RAYCASTER = true;
    static constexpr bool DEFAULT_ENABLED = true;

    Platform::Handle<Platform::UI::Canvas> Canvas;
    Platform::Handle<Platform::UI::CanvasGroup> CanvasGroup;
    bool DisableCanvas = DEFAULT_DISABLE_CANVAS;
    bool DisableObject = DEFAULT_DISABLE_OBJECT;
    bool DisableGraphicRaycaster = DEFAULT_DISABLE_GRAPHIC_RAYCASTER;
    bool Enabled = DEFAULT_ENABLED;
    Platform::Handle<Platform::UI::RectTransform> RectTransform;
    float StartAlpha = 1;
    Platform::Vector3 StartPosition{0, 0, 0};
    Platform::Vector3 StartRotation{0, 0, 0};
    Platform::Vector3 StartScale{1, 1, 1};

    void Enable();
    void Disable();
    void ResetPosition();
    void ResetRotation();
    void ResetScale();
    void ResetAlpha();
    void ResetToStartValues();
    void VisitFields(Platform::FieldVisitor& v);
};

}  // namespace Dask::UI
