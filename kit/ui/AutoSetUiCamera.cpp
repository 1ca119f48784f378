/*
 * Looks for a missing canvas camera on waking and again on every update, so a UI camera that
 * appears late is still picked up.
 */
#include "kit/ui/AutoSetUiCamera.h"

#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"

namespace Dask::UI {

REGISTER_COMPONENT(AutoSetUiCamera);

void AutoSetUiCamera::VisitFields(Platform::FieldVisitor& v) {
    v.Field("canvas", canvas);
}

void AutoSetUiCamera::Awake() {
    // A canvas assigned on the template wins over the object's own.
    if (!canvas.Get()) canvas = GetComponent<Platform::UI::Canvas>();
    Setup();
}

void AutoSetUiCamera::Setup() {
    auto* c = canvas.Get();
    if (!c || c->worldCamera.Get()) return;
    if (auto* cam = UIManager::CurrentUICamera()) c->worldCamera = cam;
}

}  // namespace Dask::UI
