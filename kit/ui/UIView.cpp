/*
 * Shows and hides views by name and takes each through Hidden, Showing, Shown and Hiding.
 * UIViewManager maps names to controllers, a controller forwards to the UIView on its object, and
 * the view runs one coroutine for showing and one for hiding. Initialize on the manager must come
 * first, since it fills the map and gives controllers their way back to it. _visibilityState and
 * the two routine handles decide together whether a request starts, interrupts a running sequence
 * or is ignored.
 */
#include "kit/ui/UIView.h"

#include <exception>

#include "kit/core/Log.h"
#include "kit/ui/UIAnimator.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIView);
REGISTER_COMPONENT(UIViewController);
REGISTER_COMPONENT(UIViewManager);

namespace {
// Works on a copy, so a listener may add or remove listeners while the list is being called.
void Call(const std::vector<UIAction::Listener>& listeners) {
    const auto copy = listeners;
    for (const auto& l : copy)
        if (l) l();
}
}  // namespace

void UIViewController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("ViewName", ViewName)
        .Field("CanGoBack", CanGoBack)
        .Field("DeactiveObjectWhenHide", DeactiveObjectWhenHide);
    v.Field("ShowBehavior", ShowBehavior).Field("HideBehavior", HideBehavior);
}

UIView* UIViewController::View() const {
    return GetComponent<UIView>();
}
UIViewManager* UIViewController::ViewManager() const {
    return _viewManager.Get();
}
void UIViewController::Initialize(UIViewManager* viewManager) {
    _viewManager = viewManager;
}
void UIViewController::Show(UIPopupParamPtr ps, bool isBack) {
    if (auto* v = View()) v->Show(std::move(ps), isBack);
}
void UIViewController::Hide(bool instantHide) {
    if (auto* v = View()) v->Hide(instantHide, false);
}

// Clears the flag so that the next Initialize runs OnInit again.
void UIView::InitOnCreate() {
    UIBaseComponent::InitOnCreate();
    _initialized = false;
}

// Runs once: a later call returns at once and its parameter is not taken. The flag is set after
// OnInit, so if that throws, the view still counts as uninitialized.
void UIView::Initialize(UIPopupParamPtr p) {
    if (_initialized) return;
    if (p) _parameter = std::move(p);
    _visibilityState = VisibilityState::Hidden;
    OnInit();
    _initialized = true;
}

// Adds the raycaster when the object has none, so the sequences can switch it without a check.
Platform::UI::GraphicRaycaster* UIView::GraphicRaycaster() {
    if (!_graphicRaycaster.Get()) {
        auto* r = GetComponent<Platform::UI::GraphicRaycaster>();
        if (!r) r = gameObject()->AddComponent<Platform::UI::GraphicRaycaster>();
        _graphicRaycaster = r;
    }
    return _graphicRaycaster.Get();
}

// Looks at whatever HideSequence switches off at its end: the object or the canvas. A view still
// playing its hide animation therefore counts as visible.
bool UIView::IsVisible() const {
    auto* c = Controller();
    if (c && c->DeactiveObjectWhenHide) return gameObject()->activeSelf();
    auto* canvas = Canvas();
    return canvas ? canvas->enabled() : gameObject()->activeSelf();
}

void UIView::Show(UIPopupParamPtr p, bool isBack) {
    // A null parameter keeps the one from the previous show.
    if (p) _parameter = std::move(p);
    // A hide under way is cut short and counted as finished, so that the checks below let the show
    // start. OnHidden is not called for it.
    if (_hideRoutine.IsRunning() && _visibilityState != VisibilityState::Hidden) {
        Game::Log::Info("Stop Hide" + gameObject()->name());
        _hideRoutine.Stop();
        _hideRoutine = {};
        _visibilityState = VisibilityState::Hidden;
        UIAnimator::StopAnimations(RectTransform(), AnimationType::Hide, true);
    }
    auto* c = Controller();
    if (!c) return;
    if (!c->ShowBehavior.InstantAnimation && !c->ShowBehavior.Animation.Enabled()) {
        Game::Log::Error(
            "You are trying to SHOW the (" + gameObject()->name() +
            ") View, but you did not enable any SHOW animations. Enable at least one SHOW animation in "
            "order to fix this issue.");
        return;
    }
    // Showing a view that is already shown plays nothing; it only runs OnShown again, which can
    // pick up the new parameter.
    if (_visibilityState == VisibilityState::Shown) {
        try {
            OnShown();
        } catch (const std::exception& e) {
            Game::Log::Error(std::string("[UIView] OnShown: ") + e.what());
        }
        return;
    }
    // Both tests are needed: during the first frame of ShowSequence the routine is running but the
    // state is not Showing yet.
    if (_visibilityState == VisibilityState::Showing || _showRoutine.IsRunning()) return;
    gameObject()->SetActive(true);
    // Going back does not record the view again, so the history does not grow while it is being
    // walked.
    if (c->CanGoBack && !isBack)
        if (auto* m = c->ViewManager()) m->LastShownView().push_back(c->ViewName);
    _showRoutine = StartCoroutine(ShowSequence(c->ShowBehavior.InstantAnimation));
}

// Runs the four channels of one behavior. A channel that is off, or any channel when instant, is
// first reset to its start value, so nothing is left over from an earlier animation.
void UIView::Animate(const UIAnimationBehavior& behavior, bool instant) {
    auto* rt = RectTransform();
    if (!rt) return;
    const UIAnimation& a = behavior.Animation;
    const Platform::Vector3 one{1, 1, 1};
    if (!a.Move.Enabled || instant) ResetPosition();
    UIAnimator::Move(rt, a, UIAnimator::GetAnimationMoveFrom(rt, a, StartPosition),
                     UIAnimator::GetAnimationMoveTo(rt, a, StartPosition), instant);
    if (!a.Rotate.Enabled || instant) ResetRotation();
    UIAnimator::Rotate(rt, a, UIAnimator::GetAnimationRotateFrom(a, StartRotation),
                       UIAnimator::GetAnimationRotateTo(a, StartRotation), instant);
    if (!a.Scale.Enabled || instant) ResetScale();
    UIAnimator::Scale(rt, a, UIAnimator::GetAnimationScaleFrom(a, one),
                      UIAnimator::GetAnimationScaleTo(a, one), instant);
    if (!a.Fade.Enabled || instant) ResetAlpha();
    UIAnimator::Fade(rt, a, UIAnimator::GetAnimationFadeFrom(a, 1), UIAnimator::GetAnimationFadeTo(a, 1),
                     instant);
}

// Waits a frame, animates, then reports the view as shown. Stopping the routine at either wait
// skips OnShown and the finish event, and Hide relies on that to interrupt it.
Platform::Async::Routine UIView::ShowSequence(bool instant) {
    co_await Platform::Async::NextFrame();
    auto* c = Controller();
    UIAnimator::StopAnimations(RectTransform(), AnimationType::Show, true);
    if (auto* canvas = Canvas()) canvas->SetEnabled(true);
    Animate(c->ShowBehavior, instant);
    _visibilityState = VisibilityState::Showing;
    OnShowing();
    c->ShowBehavior.OnStart.Invoke(gameObject(), !instant, !instant, false);
    // Real time is used, so a changed time scale does not stretch the wait.
    if (!instant) co_await Platform::Async::WaitForSecondsRealtime(c->ShowBehavior.Animation.TotalDuration());
    c->ShowBehavior.OnFinished.Invoke(gameObject(), !instant, !instant, false);
    // Dropped before OnShown, so that a Hide called from there does not stop the routine it is
    // running in.
    _showRoutine = {};
    // An exception from a listener is logged here, so the state and the raycaster are still set
    // below.
    try {
        OnShown();
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[UIView] OnShown: ") + e.what());
    }
    _visibilityState = VisibilityState::Shown;
    GraphicRaycaster()->SetEnabled(true);
}

void UIView::Hide(bool instantHide, bool) {
    if (_showRoutine.IsRunning()) {
        Game::Log::Info("Stop Show");
        _showRoutine.Stop();
        _showRoutine = {};
        UIAnimator::StopAnimations(RectTransform(), AnimationType::Show, true);
        // An interrupted show counts as Shown; left at Hidden, as in its first frame, the state
        // check below would ignore the hide.
        _visibilityState = VisibilityState::Shown;
    }
    auto* c = Controller();
    if (!c) return;
    // Either instant flag is enough to hide without an animation; otherwise one must be enabled,
    // or the view stays as it is.
    if (!c->HideBehavior.InstantAnimation && !instantHide && !c->HideBehavior.Animation.Enabled()) {
        Game::Log::Error(
            "You are trying to HIDE the (" + gameObject()->name() +
            ") UIView, but you did not enable any HIDE animations. Enable at least one HIDE animation in "
            "order to fix this issue.");
        return;
    }
    if (_visibilityState == VisibilityState::Hiding || _visibilityState == VisibilityState::Hidden) return;
    if (!isActiveAndEnabled()) return;
    _hideRoutine = StartCoroutine(HideSequence(instantHide || c->HideBehavior.InstantAnimation));
}

Platform::Async::Routine UIView::HideSequence(bool instant) {
    auto* c = Controller();
    UIAnimator::StopAnimations(RectTransform(), AnimationType::Hide, true);
    Animate(c->HideBehavior, instant);
    _visibilityState = VisibilityState::Hiding;
    OnHiding();
    c->HideBehavior.OnStart.Invoke(gameObject(), !instant, !instant, false);
    // Waits a little past the animation, so 0.3 seconds becomes 0.35 before the view is switched
    // off.
    if (!instant)
        co_await Platform::Async::WaitForSecondsRealtime(c->HideBehavior.Animation.TotalDuration() + 0.05f);
    c->HideBehavior.OnFinished.Invoke(gameObject(), !instant, !instant, false);
    _hideRoutine = {};
    _visibilityState = VisibilityState::Hidden;
    // Called while the object is still active; the switch-off follows.
    OnHidden();
    if (c->DeactiveObjectWhenHide) {
        gameObject()->SetActive(false);
    } else {
        if (auto* canvas = Canvas()) canvas->SetEnabled(false);
        GraphicRaycaster()->SetEnabled(false);
    }
}

// Hides with the normal animation and returns true whether or not a hide started.
bool UIView::OnBackClick() {
    Hide(false, false);
    UIBaseComponent::OnBackClick();
    return true;
}

void UIView::OnShowing() {
    Call(OnShowingEvent);
}
void UIView::OnShown() {
    Call(OnShownEvent);
}
void UIView::OnHiding() {
    Call(OnHidingEvent);
}
void UIView::OnHidden() {
    Call(OnHiddenEvent);
}

// Registers inactive children too, since hidden views may be switched off. If two share a name,
// the later one replaces the earlier.
void UIViewManager::Initialize() {
    for (auto* c : GetComponentsInChildren<UIViewController>(true)) {
        c->Initialize(this);
        _dictUiView[c->ViewName] = c;
    }
}

UIViewController* UIViewManager::GetViewControllerByName(const std::string& viewName) const {
    auto it = _dictUiView.find(viewName);
    // A controller destroyed since registration is treated like an unknown name.
    if (it == _dictUiView.end() || !it->second.Get()) {
        Game::Log::Error("No ViewController with name " + viewName);
        return nullptr;
    }
    return it->second.Get();
}

UIViewController* UIViewManager::ShowView(const std::string& viewName, UIPopupParamPtr ps, bool isBack) {
    auto* c = GetViewControllerByName(viewName);
    // Checked before the others are hidden, so an unknown name leaves the current view up.
    if (!c) return nullptr;
    HideOthersView(viewName);
    c->Show(std::move(ps), isBack);
    return c;
}

void UIViewManager::HideView(const std::string& viewName, bool instantHide) {
    if (auto* c = GetViewControllerByName(viewName)) c->Hide(instantHide);
}

void UIViewManager::HideOthersView(const std::string& viewName) {
    for (auto& [name, handle] : _dictUiView) {
        if (name == viewName) continue;
        auto* c = handle.Get();
        if (!c || !c->View()) {
            Game::Log::Error("view " + name + " do not have ViewController or UiView");
            return;
        }
        // Views that are not visible are skipped; the rest hide with their own behavior.
        if (c->View()->IsVisible()) c->Hide(false);
    }
}

// Initializes views without a parameter and passes over those already done, so it can be called
// again.
void UIViewManager::InitAllViews() {
    for (auto& [name, handle] : _dictUiView)
        if (auto* c = handle.Get())
            if (auto* v = c->View(); v && !v->Initialized()) v->Initialize(nullptr);
}

}  // namespace Dask::UI
