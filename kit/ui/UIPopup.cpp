/*
 * Runs a popup through Hidden, Showing, Shown and Hiding, with the settings of the
 * UIPopupController on the same object. Initialize wires the buttons once and puts the parts away.
 * Show and Hide make the checks; the coroutines ShowSequence and HideSequence then start the
 * animations, wait for their length and end in CompleteShown or FinishHide. Show first stops a
 * running hide and Hide a running show, so the two do not animate against each other. The popup
 * manager's list of visible popups is updated along with the state.
 */
#include "kit/ui/UIPopup.h"

#include <exception>

#include "kit/audio/AudioManager.h"
#include "kit/core/Log.h"
#include "kit/ui/UIAnimator.h"
#include "kit/ui/UIPopupController.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIPopup);

namespace {

void Call(const std::vector<UIAction::Listener>& listeners) {
    // A listener may add or remove listeners while it runs, which would invalidate a loop over the
    // original vector. With the copy, such changes count from the next call on.
    const auto copy = listeners;
    for (const auto& l : copy)
        if (l) l();
}

std::string ContentFadeId(const UIPopup* p) {
    // The instance id keeps popups apart: killing the fade of popup 42, "42-PopupContentFade",
    // leaves the fades of others running.
    return std::to_string(p->GetInstanceID()) + "-PopupContentFade";
}

}  // namespace

void UIPopup::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Container", Container).Field("Overlay", Overlay).Field("PlaySfxOnShowing", PlaySfxOnShowing);
    v.Field("CloseButton", CloseButton);
}

void UIPopup::InitOnCreate() {
    UIBaseComponent::InitOnCreate();
    // Lets the next Initialize do its work again.
    _initialized = false;
}

UIPopupController* UIPopup::Controller() const {
    return GetComponent<UIPopupController>();
}
Platform::UI::Canvas* UIPopup::Canvas() const {
    return GetComponent<Platform::UI::Canvas>();
}
Platform::UI::CanvasGroup* UIPopup::CanvasGroup() {
    // Looked up once and then kept in the handle; an object without a group gets one here, so
    // callers need no null check.
    if (!_canvasGroup.Get()) {
        auto* g = GetComponent<Platform::UI::CanvasGroup>();
        if (!g) g = gameObject()->AddComponent<Platform::UI::CanvasGroup>();
        _canvasGroup = g;
    }
    return _canvasGroup.Get();
}

Platform::UI::GraphicRaycaster* UIPopup::GraphicRaycaster() {
    if (!_graphicRaycaster.Get()) {
        // A template without one gets one, so that every popup can refuse taps the same way.
        auto* r = GetComponent<Platform::UI::GraphicRaycaster>();
        if (!r) r = gameObject()->AddComponent<Platform::UI::GraphicRaycaster>();
        _graphicRaycaster = r;
    }
    return _graphicRaycaster.Get();
}

UIPopupManager* UIPopup::Manager() const {
    auto* c = Controller();
    return c ? c->PopupManager() : nullptr;
}

void UIPopup::Initialize(UIPopupParamPtr p) {
    // A second call must not get through, or each button would gain another listener and act twice
    // per tap. It also ignores the parameter passed with it.
    if (_initialized) return;
    // A null parameter keeps the present one here, whereas Show replaces it even with null.
    if (p) _parameter = std::move(p);
    _visibilityState = VisibilityState::Hidden;
    Overlay.Disable();
    Container.Disable();
    auto* c = Controller();
    if (c && c->CloseByClickOutside) {
        if (auto* overlay = Overlay.RectTransform.Get()) {
            auto* button = overlay->gameObject()->GetComponent<Platform::UI::Button>();
            if (!button) button = overlay->gameObject()->AddComponent<Platform::UI::Button>();
            // The listener holds a handle rather than this, so a tap that comes after the popup is
            // gone finds null and does nothing.
            Platform::Handle<UIPopup> self(this);
            button->onClick.AddListener([self] {
                auto* popup = self.Get();
                if (!popup) return;
                if (Game::Audio::AudioManager::IsInstanceValid())
                    Game::Audio::AudioManager::Instance()->PlaySFX("TapButton");
                popup->Hide(false);
            });
        }
    }
    if (auto* close = CloseButton.Get()) {
        Platform::Handle<UIPopup> self(this);
        close->onClick.AddListener([self] {
            if (auto* popup = self.Get()) popup->OnCloseClick();
        });
    }
    OnInit();
    _initialized = true;
}

void UIPopup::Show(UIPopupParamPtr p) {
    // Stored before the checks, so a show that returns early still hands over its parameter.
    // During Showing that is all it does, and OnShown then finds the new one.
    _parameter = std::move(p);
    // A hide in progress is cut off and the state set to Hidden, so the code below starts a full
    // show.
    StopHide();
    auto* c = Controller();
    if (!c) return;
    if (!c->ShowBehavior.InstantAnimation && !c->ShowBehavior.Animation.Enabled()) {
        Game::Log::Error("You are trying to SHOW the (" + gameObject()->name() +
                         ") UIPopup, but you did not enable any SHOW animations. Enable at least one SHOW "
                         "animation in order to fix this issue.");
        return;
    }
    if (_visibilityState == VisibilityState::Showing) return;
    // A second show in the frame the first one waits in: one sequence is enough (two would play
    // the sound and the show hooks twice).
    if (IsShowPending()) return;
    PlaceAmongSiblings();
    // Already on screen: no animation is played, but OnShown runs again so that a subclass can
    // take up the new parameter.
    if (_visibilityState == VisibilityState::Shown) {
        if (auto* m = Manager()) m->AddVisiblePopup(this);
        ++_showCount;
        try {
            OnShown();
        } catch (const std::exception& e) {
            Game::Log::Error(std::string("[UIPopup] OnShown: ") + e.what());
        }
        return;
    }
    // An object put away by DeactiveObjectWhenHide is inactive and could not run the coroutine.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    _showRoutine = StartCoroutine(ShowSequence(c->ShowBehavior.InstantAnimation));
}

void UIPopup::PlaceAmongSiblings() {
    auto* c = Controller();
    auto* m = Manager();
    if (c && c->AlwaysOnTop) {
        MoveToTop();
        return;
    }
    if (!m) return;
    // Popups that are always on top stay above this one. If their lowest order is 5 and their
    // highest 7, it goes to 4; if the highest is 0 or less, it goes one above the active top
    // popup, so 3 gives 4.
    const int h = m->GetHighestAlwaysOnTopPopupOrder();
    if (h > 0)
        SetOrderInParent(m->GetLowestAlwaysOnTopPopupOrder() - 1);
    else
        SetOrderInParent(m->GetActiveTopPopupOrder() + 1);
}

void UIPopup::AnimateContent(const UIPopupBehavior& behavior, bool instant) {
    auto* rt = Container.RectTransform.Get();
    if (!rt) return;
    const UIAnimation& a = behavior.Animation;
    const Platform::Vector3 zero{0, 0, 0}, one{1, 1, 1};
    // A channel that is not animated goes back to its resting value, so nothing an earlier
    // animation left behind stays on screen. The same holds for rotation, scale and alpha below.
    if (!a.Move.Enabled || instant) Container.ResetPosition();
    UIAnimator::Move(rt, a, UIAnimator::GetAnimationMoveFrom(rt, a, zero),
                     UIAnimator::GetAnimationMoveTo(rt, a, zero), instant);
    if (!a.Rotate.Enabled || instant) Container.ResetRotation();
    UIAnimator::Rotate(rt, a, UIAnimator::GetAnimationRotateFrom(a, zero),
                       UIAnimator::GetAnimationRotateTo(a, zero), instant);
    if (!a.Scale.Enabled || instant) Container.ResetScale();
    UIAnimator::Scale(rt, a, UIAnimator::GetAnimationScaleFrom(a, one),
                      UIAnimator::GetAnimationScaleTo(a, one), instant);
    if (!a.Fade.Enabled || instant) Container.ResetAlpha();
    UIAnimator::Fade(rt, a, UIAnimator::GetAnimationFadeFrom(a, 1), UIAnimator::GetAnimationFadeTo(a, 1),
                     instant);
}

Platform::Async::Routine UIPopup::ShowSequence(bool instant) {
    // Nothing is visible and no hook has run until the next frame, which lets a Hide in the same
    // frame cancel the show without a trace.
    co_await Platform::Async::NextFrame();
    auto* c = Controller();
    if (!c) co_return;
    UIAnimator::StopAnimations(Container.RectTransform.Get(), c->ShowBehavior.Animation.AnimationType, true);
    if (auto* canvas = Canvas()) canvas->SetEnabled(true);
    GraphicRaycaster()->SetEnabled(true);
    Container.Enable();
    if (c->ShowOverlay)
        Overlay.Enable();
    else
        Overlay.Disable();
    AnimateContent(c->ShowBehavior, instant);
    auto* group = CanvasGroup();
    // An older fade, such as one left from a hide, would go on writing the same alpha.
    Platform::Tweening::TweenManager::Instance().KillById(ContentFadeId(this));
    if (c->FadeContent && !instant) {
        Platform::Handle<Platform::UI::CanvasGroup> g(group);
        // The fade starts from the group's present alpha, not from 0: a group left at 0.4 rises
        // from 0.4 to 1.
        Platform::Tweening::TweenManager::Instance()
            .To<float>([g] { return g.Get() ? g.Get()->alpha : 1.0f; },
                       [g](float v) {
                           if (auto* cg = g.Get()) cg->alpha = v;
                       },
                       1.0f, c->ShowBehavior.Animation.TotalDuration())
            ->SetId(ContentFadeId(this))
            .SetUpdate(true);
    } else {
        // An earlier fading hide may have left the alpha at 0, so a show without a fade has to
        // restore it.
        group->alpha = 1;
    }
    // Taps are accepted from the start of the animation, not only at its end.
    group->interactable = true;
    group->blocksRaycasts = true;
    _visibilityState = VisibilityState::Showing;
    ++_showCount;
    OnShowing();
    c->ShowBehavior.OnStart.Invoke(gameObject(), !instant, !instant, false);
    if (!instant) co_await Platform::Async::WaitForSecondsRealtime(c->ShowBehavior.Animation.TotalDuration());
    // The controller may have gone during the wait, so the old pointer must not be used.
    c = Controller();
    if (!c) co_return;
    c->ShowBehavior.OnFinished.Invoke(gameObject(), !instant, !instant, false);
    // Dropped before CompleteShown, so a Hide called from OnShown does not stop the routine it is
    // running in.
    _showRoutine = {};
    CompleteShown();
}

void UIPopup::CompleteShown() {
    // An exception from a subclass or listener is logged and goes no further; otherwise the popup
    // would stay in Showing and never be added to the visible list.
    try {
        OnShown();
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[UIPopup] OnShown: ") + e.what());
    }
    // Set after OnShown, so on a first show the hook still sees Showing.
    _visibilityState = VisibilityState::Shown;
    if (auto* m = Manager()) {
        m->RemoveHiddenFromVisiblePopups();
        m->AddVisiblePopup(this);
    }
}

bool UIPopup::Hide(bool instantHide) {
    // A show still waiting for its first frame never showed anything: it simply stops.
    if (IsShowPending()) {
        _showRoutine.Stop();
        _showRoutine = {};
        return false;
    }
    // A show in progress is ended as Shown, which lets the state checks below pass and the hide
    // begin. Its OnShown and OnFinished are then not called.
    StopShow();
    auto* c = Controller();
    if (!c) return false;
    if (!c->HideBehavior.InstantAnimation && !instantHide && !c->HideBehavior.Animation.Enabled()) {
        Game::Log::Error("You are trying to HIDE the (" + gameObject()->name() +
                         ") UIPopup, but you did not enable any HIDE animations. Enable at least one HIDE "
                         "animation in order to fix this issue.");
        return false;
    }
    // The result tells whether a hide is under way: true also for one begun earlier, false when
    // there is nothing to hide or the hide was refused.
    if (_visibilityState == VisibilityState::Hiding) return true;
    if (_visibilityState == VisibilityState::Hidden) return false;
    BeginHide(instantHide || c->HideBehavior.InstantAnimation);
    return true;
}

void UIPopup::BeginHide(bool instant) {
    if (!isActiveAndEnabled()) {
        // Nothing can run on an inactive object: finish at once.
        _visibilityState = VisibilityState::Hiding;
        ++_hideCount;
        OnHiding();
        // The whole hide, OnHidden included, is over before Hide returns in this case, so the
        // caller must not count on a later frame.
        FinishHide();
        return;
    }
    _hideRoutine = StartCoroutine(HideSequence(instant));
}

Platform::Async::Routine UIPopup::HideSequence(bool instant) {
    auto* c = Controller();
    UIAnimator::StopAnimations(Container.RectTransform.Get(), c->HideBehavior.Animation.AnimationType, true);
    AnimateContent(c->HideBehavior, instant);
    auto* group = CanvasGroup();
    Platform::Tweening::TweenManager::Instance().KillById(ContentFadeId(this));
    if (c->FadeContent && !instant) {
        Platform::Handle<Platform::UI::CanvasGroup> g(group);
        Platform::Tweening::TweenManager::Instance()
            .To<float>([g] { return g.Get() ? g.Get()->alpha : 0.0f; },
                       [g](float v) {
                           if (auto* cg = g.Get()) cg->alpha = v;
                       },
                       0.0f, c->HideBehavior.Animation.TotalDuration())
            ->SetId(ContentFadeId(this))
            .SetUpdate(true);
    }
    _visibilityState = VisibilityState::Hiding;
    ++_hideCount;
    OnHiding();
    c->HideBehavior.OnStart.Invoke(gameObject(), !instant, !instant, false);
    // Waits 0.05 s longer than the animation, so a 0.3 s hide finishes after 0.35 s and its tweens
    // have a margin to end before the parts are disabled.
    if (!instant)
        co_await Platform::Async::WaitForSecondsRealtime(c->HideBehavior.Animation.TotalDuration() + 0.05f);
    c = Controller();
    if (c) c->HideBehavior.OnFinished.Invoke(gameObject(), !instant, !instant, false);
    // Dropped first, so a Show called from OnHidden finds no running hide to stop.
    _hideRoutine = {};
    FinishHide();
}

void UIPopup::FinishHide() {
    // The state and the manager's list are updated before OnHidden, so a listener that asks for
    // visible popups no longer finds this one.
    _visibilityState = VisibilityState::Hidden;
    if (auto* m = Manager()) {
        m->RemoveVisiblePopup(this);
        m->RemoveHiddenFromVisiblePopups();
    }
    OnHidden();
    Overlay.Disable();
    Container.Disable();
    auto* c = Controller();
    if (c && c->AfterHideBehaviour == AfterHideBehaviour::Destroy) {
        // The object goes as a whole, so there is no need to deactivate it or switch off its
        // canvas.
        Platform::Object::Destroy(gameObject());
        StopAllCoroutines();
        return;
    }
    if (c && c->DeactiveObjectWhenHide) {
        gameObject()->SetActive(false);
    } else {
        // The object stays active here, so the canvas is switched off to stop drawing and the
        // raycaster to stop taps. ShowSequence turns both on again.
        if (auto* canvas = Canvas()) canvas->SetEnabled(false);
        GraphicRaycaster()->SetEnabled(false);
    }
}

void UIPopup::StopShow() {
    if (!_showRoutine.IsRunning()) return;
    Game::Log::Info("Stop Show");
    _showRoutine.Stop();
    _showRoutine = {};
    UIAnimator::StopAnimations(Container.RectTransform.Get(), AnimationType::Show, true);
    // The content counts as shown although its animation was cut short, and it must be in the
    // visible list for the hide to take it out.
    _visibilityState = VisibilityState::Shown;
    if (auto* m = Manager()) m->AddVisiblePopup(this);
}

void UIPopup::StopHide() {
    if (!_hideRoutine.IsRunning()) return;
    Game::Log::Info("Stop Hide");
    _hideRoutine.Stop();
    _hideRoutine = {};
    // Only the state and the list are put right. FinishHide is skipped, so OnHidden does not run
    // and the popup is neither destroyed nor deactivated while it is being shown again.
    _visibilityState = VisibilityState::Hidden;
    UIAnimator::StopAnimations(Container.RectTransform.Get(), AnimationType::Hide, true);
    if (auto* m = Manager()) m->RemoveVisiblePopup(this);
}

void UIPopup::OnShowing() {
    if (PlaySfxOnShowing && Game::Audio::AudioManager::IsInstanceValid())
        Game::Audio::AudioManager::Instance()->PlaySFX("PopupShow");
    Call(OnShowingEvent);
}
void UIPopup::OnShown() {
    Call(OnShownEvent);
}
void UIPopup::OnHiding() {
    Call(OnHidingEvent);
}
void UIPopup::OnHidden() {
    Call(OnHiddenEvent);
    // Runs after the listeners, and before FinishHide destroys or deactivates the object.
    if (OnHiddenHook) OnHiddenHook();
}

bool UIPopup::OnBackClick() {
    UIBaseComponent::OnBackClick();
    auto* c = Controller();
    const bool close = c && c->CloseByBackButton;
    if (close) Hide(false);
    // Tells whether the back button may close this popup, not whether Hide succeeded: it is true
    // even if the popup was already hidden.
    return close;
}

}  // namespace Dask::UI
