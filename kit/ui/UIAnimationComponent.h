#pragma once
// An element inside a popup or a view (a panel, a button) that comes and goes with its own
// authored animations and may run an endless loop while shown. It resets to the start values its
// base component remembered when it was created.
#include "kit/ui/UIBaseComponent.h"
#include "kit/ui/UIPopupController.h"
#include "kit/ui/VisibilityState.h"
#include "platform/async/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace Dask::UI {

using UIAnimationBehavior = UIPopupBehavior;

class UIAnimationComponent : public UIBaseComponent {
public:
    bool DeactiveObjectWhenHide = false;
    UIAnimationBehavior ShowBehavior{AnimationType::Show};
    UIAnimationBehavior HideBehavior{AnimationType::Hide};
    UIAnimationBehavior LoopBehavior{AnimationType::Loop};

    void VisitFields(Platform::FieldVisitor& v) override;

    void Show();
    void Hide(bool instantHide = false);
    void StartLoopAnimation();
    void StopLoopAnimation();
    void ResetLoopAnimation();
    void StopShow();
    void StopHide();

    Dask::UI::VisibilityState VisibilityState() const { return _visibilityState; }
    void SetVisibilityState(Dask::UI::VisibilityState s) { _visibilityState = s; }
    Platform::Vector3 CurrentStartPosition() const { return StartPosition; }

    Platform::UI::Canvas* Canvas();
    // Our canvases take pointer hits through their group: its blocksRaycasts is the switch.
    Platform::UI::CanvasGroup* GraphicRaycaster();
    Platform::UI::CanvasGroup* CanvasGroup();

protected:
    virtual void OnShown() {}
    virtual void OnHiding() {}
    virtual void OnShowing() {}
    virtual void OnHidden() {}

private:
    Platform::Async::Routine ShowSequence(bool instant);
    Platform::Async::Routine HideSequence(bool instant);
    void Animate(const UIAnimationBehavior& behavior, bool instant);
    void CallOnShown();
    void SetHitTesting(bool on);

    Platform::Handle<Platform::UI::Canvas> _canvas;
    Platform::Handle<Platform::UI::CanvasGroup> _canvasGroup;
    Platform::Async::Coroutine _showRoutine, _hideRoutine;
    Dask::UI::VisibilityState _visibilityState = VisibilityState::Hidden;
};

}  // namespace Dask::UI
