#pragma once
// The common base of the framework's screen components (popups, views, animated components,
// buttons): the layout the component had when it was created, putting it back, its place among
// its siblings (a later sibling is drawn on top), and the back-key hook.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector.h"
#include "platform/ui/RectTransform.h"

namespace Dask::UI {

class UIBaseComponent : public Platform::MonoBehaviour {
public:
    Platform::Vector3 StartPosition{0, 0, 0};
    Platform::Vector3 StartRotation{0, 0, 0};
    Platform::Vector3 StartScale{1, 1, 1};
    float StartAlpha = 1;

    void Awake() override { InitOnCreate(); }

    Platform::UI::RectTransform* RectTransform();
    int OrderInParent();
    void SetOrderInParent(int index);

    virtual void ResetToStartValues();
    virtual void ResetPosition();
    virtual void ResetRotation();
    virtual void ResetScale();
    virtual void ResetAlpha();
    virtual void UpdateStartValues();
    virtual void UpdateStartPosition();
    virtual void UpdateStartRotation();
    virtual void UpdateStartScale();
    virtual void UpdateStartAlpha();
    // Runs once, when the object is created from its template or loaded with its scene.
    virtual void InitOnCreate();
    // The back key reached this component; true when it handled it.
    virtual bool OnBackClick();

    void ResetCanvasGroup(bool interactable, bool blocksRaycasts);
    void BringForward();
    void BringBackward();
    void MoveToTop();
    void MoveToBack();

private:
    Platform::Handle<Platform::UI::RectTransform> _rectTransform;
};

}  // namespace Dask::UI
