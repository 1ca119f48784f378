/*
 * Hooks a button on the same object to UIManager: Awake registers Open as a click listener, and
 * Open passes popupName on; with no button nothing is registered.
 */
#include "kit/ui/UIPopupOpener.h"

#include "kit/ui/UIManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIPopupOpener);

void UIPopupOpener::VisitFields(Platform::FieldVisitor& v) {
    v.Field("popupName", popupName);
}

void UIPopupOpener::Awake() {
    if (auto* b = GetComponent<Platform::UI::Button>()) b->onClick.AddListener({this, &UIPopupOpener::Open});
}

void UIPopupOpener::Open() {
    UIManager::ShowPopup(popupName);
}

}  // namespace Dask::UI
