#pragma once
// A window over the game screen: shows itself with an animation, hides again, and closes by its
// overlay, its close button or the back key. Created from its template by UIPopupManager and
// kept for reuse; subclasses read their Parameter when they start showing.
#include <functional>
#include <string>

#include "kit/ui/UIAction.h"
#include "kit/ui/UIBaseComponent.h"
#include "kit/ui/UIContainer.h"
#include "kit/ui/UIPopupParam.h"
#include "kit/ui/VisibilityState.h"
#include "platform/async/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Dask::UI {

class UIPopupController;
class UIPopupManager;

class UIPopup : public UIBaseComponent {
public:
    UIContainer Container;
    UIContainer Overlay;
    bool PlaySfxOnShowing = true;
    std::vector<UIAction::Listener> OnShowingEvent, OnShownEvent, OnHidingEvent, OnHiddenEvent;
    std::function<void()> OnHiddenHook;
    // Optional close button of the template; bound to OnCloseClick.
    Platform::Handle<Platform::UI::Button> CloseButton;

    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOnCreate() override;
    bool OnBackClick() override;

    UIPopupController* Controller() const;
    Platform::UI::Canvas* Canvas() const;
    Platform::UI::CanvasGroup* CanvasGroup();
    // The popup's hit-tester: on from the start of a show, off once a hide completes.
    Platform::UI::GraphicRaycaster* GraphicRaycaster();
    const UIPopupParamPtr& Parameter() const { return _parameter; }
    void SetParameter(UIPopupParamPtr p) { _parameter = std::move(p); }
    Dask::UI::VisibilityState VisibilityState() const { return _visibilityState; }
    // A show was asked and its sequence has not yet set the popup Showing.
    bool IsShowPending() const {
        return _showRoutine.IsRunning() && _visibilityState == VisibilityState::Hidden;
    }
    // Shows and hides started so far; a waiter tells a new showing from the last one by these.
    int ShowCount() const { return _showCount; }
    int HideCount() const { return _hideCount; }
    // Shows the manager holds back until a running hide ends.
    int WaitingShows() const { return _waitingShows; }
    void AddWaitingShow(int delta) { _waitingShows += delta; }

    void Initialize(UIPopupParamPtr p);
    void Show(UIPopupParamPtr p);
    // True when a hide started (or was already running).
    bool Hide(bool instantHide);
    virtual void OnCloseClick() { Hide(false); }

protected:
    virtual void OnInit() {}
    virtual void OnShown();
    virtual void OnHiding();
    virtual void OnShowing();
    virtual void OnHidden();

private:
    Platform::Async::Routine ShowSequence(bool instant);
    Platform::Async::Routine HideSequence(bool instant);
    void BeginHide(bool instant);
    void FinishHide();
    void StopShow();
    void StopHide();
    void PlaceAmongSiblings();
    void AnimateContent(const struct UIPopupBehavior& behavior, bool instant);
    void CompleteShown();
    UIPopupManager* Manager() const;

    bool _initialized = false;
    Platform::Async::Coroutine _showRoutine, _hideRoutine;
    Dask::UI::VisibilityState _visibilityState = VisibilityState::Hidden;
    UIPopupParamPtr _parameter;
    Platform::Handle<Platform::UI::GraphicRaycaster> _graphicRaycaster;
    Platform::Handle<Platform::UI::CanvasGroup> _canvasGroup;
    int _showCount = 0;
    int _hideCount = 0;
    int _waitingShows = 0;
};

}  // namespace Dask::UI
