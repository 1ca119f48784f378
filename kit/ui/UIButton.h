#pragma once
// The framework's button: click, double click, long press and hover behaviours, each with its
// own animation, sound and listeners. Every click fires OnClick at once; a second click inside
// DoubleClickRegisterInterval also fires OnDoubleClick; holding for LongClickRegisterInterval fires
// OnLongClick and swallows the click of the release; AllowMultipleClicks false makes the button
// deaf for DisableButtonBetweenClicksInterval after a click. All timers run on real time.
#include <functional>
#include <memory>
#include <string_view>

#include "kit/core/seams/Seam.h"
#include "kit/ui/UIAction.h"
#include "kit/ui/UIAnimation.h"
#include "kit/ui/UIBaseComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"

namespace Dask::UI {

class UIButton;

enum class UIButtonBehaviorType : int {
    OnClick = 0,
    OnDoubleClick = 1,
    OnLongClick = 2,
    OnPointerEnter = 3,
    OnPointerExit = 4,
    OnPointerDown = 5,
    OnPointerUp = 6
};

struct UIButtonBehavior {
    bool Enabled = false;
    Dask::UI::ButtonAnimationType ButtonAnimationType = Dask::UI::ButtonAnimationType::Punch;
    bool Ready = true;
    float DisableInterval = 0.4f;
    UIAction OnTrigger;
    UIAnimation PunchAnimation{AnimationType::Punch};
    UIAnimation StateAnimation{AnimationType::State};

    UIButtonBehavior() = default;
    UIButtonBehavior(UIButtonBehaviorType type, bool enabled) {
        Reset(type);
        Enabled = enabled;
    }
    void Reset(UIButtonBehaviorType type);
    UIButtonBehaviorType BehaviorType() const { return _type; }
    // Plays the behaviour's punch or state animation from the button's remembered start values;
    // the callbacks follow the animation's own timing (its start delay, then its end).
    void PlayAnimation(UIButton* button, bool withSound, std::function<void()> onStartCallback = {},
                       std::function<void()> onCompleteCallback = {});
    // Waits the animation's start delay and then the rest of its length, on real time; nothing for
    // an animation with no enabled part.
    static Platform::Async::Routine InvokeCallbacks(UIAnimation animation,
                                                    std::function<void()> onStartCallback,
                                                    std::function<void()> onCompleteCallback);
    void VisitFields(Platform::FieldVisitor& v);

private:
    UIButtonBehaviorType _type = UIButtonBehaviorType::OnClick;
};

// Told of every behaviour any button runs, with the button that ran it.
class IButtonActionListener : public Dask::Core::SeamImplementation {
public:
    virtual void OnButtonAction(UIButton* button, UIButtonBehaviorType type) = 0;
};

// The global notification of every button behaviour starts empty, and this game adds no listener
// to it (a tutorial or an analytics funnel that follows presses would): the behaviours go unheard.
class UnheardButtonActions final : public IButtonActionListener {
public:
    void OnButtonAction(UIButton*, UIButtonBehaviorType) override {}
    std::string_view ImplementationName() const override { return "UnheardButtonActions"; }
};

// The haptic feedback of a button press.
class IButtonHaptics : public Dask::Core::SeamImplementation {
public:
    virtual void Vibrate() = 0;
};

// Stands in for the game's haptics until the game wires them: presses do not vibrate.
class NoButtonHaptics final : public IButtonHaptics {
public:
    void Vibrate() override {}
    std::string_view ImplementationName() const override { return "NoButtonHaptics"; }
    bool IsStandIn() const override { return true; }
};

// The pointer events reach the button through these; the button's behaviours carry the event
// names themselves.
class UIButtonPointerInput : public UIBaseComponent,
                             public Platform::UI::IPointerDownHandler,
                             public Platform::UI::IPointerUpHandler,
                             public Platform::UI::IPointerExitHandler,
                             public Platform::UI::IPointerClickHandler,
                             public Platform::UI::IPointerEnterHandler {
public:
    void OnPointerDown(Platform::UI::PointerEventData&) final { HandlePointerDown(); }
    void OnPointerUp(Platform::UI::PointerEventData&) final { HandlePointerUp(); }
    void OnPointerExit(Platform::UI::PointerEventData&) final { HandlePointerExit(); }
    void OnPointerClick(Platform::UI::PointerEventData&) final { HandlePointerClick(); }
    void OnPointerEnter(Platform::UI::PointerEventData&) final { HandlePointerEnter(); }

    virtual void HandlePointerDown() = 0;
    virtual void HandlePointerUp() = 0;
    virtual void HandlePointerExit() = 0;
    virtual void HandlePointerClick() = 0;
    virtual void HandlePointerEnter() = 0;
};

class UIButton : public UIButtonPointerInput {
public:
    static inline Dask::Core::Seam<IButtonActionListener> ActionListener{
        "UIButton::ActionListener", [] { return std::make_shared<UnheardButtonActions>(); }};
    static inline Dask::Core::Seam<IButtonHaptics> Haptics{
        "UIButton::Haptics", [] { return std::make_shared<NoButtonHaptics>(); }};

    bool AllowMultipleClicks = true;
    float DisableButtonBetweenClicksInterval = 0.1f;
    float LongClickRegisterInterval = 0;
    float DoubleClickRegisterInterval = 0;
    UIButtonBehavior OnPointerEnter{UIButtonBehaviorType::OnPointerEnter, false};
    UIButtonBehavior OnPointerExit{UIButtonBehaviorType::OnPointerExit, false};
    UIButtonBehavior OnPointerDown{UIButtonBehaviorType::OnPointerDown, false};
    UIButtonBehavior OnPointerUp{UIButtonBehaviorType::OnPointerUp, false};
    UIButtonBehavior OnClick{UIButtonBehaviorType::OnClick, false};
    UIButtonBehavior OnDoubleClick{UIButtonBehaviorType::OnDoubleClick, false};
    UIButtonBehavior OnLongClick{UIButtonBehaviorType::OnLongClick, false};

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDisable() override;

    void HandlePointerDown() override { TriggerButtonBehavior(OnPointerDown); }
    void HandlePointerUp() override { TriggerButtonBehavior(OnPointerUp); }
    void HandlePointerExit() override { TriggerButtonBehavior(OnPointerExit); }
    void HandlePointerClick() override { TriggerButtonBehavior(OnClick); }
    void HandlePointerEnter() override { TriggerButtonBehavior(OnPointerEnter); }
    virtual void Reset();

    bool Interactable() const;
    void SetInteractable(bool value);
    void EnableButton() { SetInteractable(true); }
    void DisableButton() { SetInteractable(false); }
    void DisableButton(float duration);

    void ExecuteClick(bool debug = false);
    void ExecuteDoubleClick(bool debug = false);
    void ExecuteLongClick(bool debug = false);
    void ExecutePointerEnter();
    void ExecutePointerExit();
    void ExecutePointerDown();
    void ExecutePointerUp();
    void TriggerButtonBehavior(UIButtonBehavior& behavior);
    void InitiateClick();
    void RegisterLongClick();
    void UnregisterLongClick();
    void ResetLongClick();
    bool BehaviorEnabled(UIButtonBehaviorType type) const;
    void NotifySystemOfTriggeredBehavior(UIButtonBehaviorType type);
    void Init() {}

    Platform::UI::Button* Button() const { return GetComponent<Platform::UI::Button>(); }

private:
    void RunBehavior(UIButtonBehavior& behavior);
    void AfterExecute(UIButtonBehavior& behavior);
    Platform::Async::Routine ClickRoutine();
    Platform::Async::Routine LongClickRoutine();
    Platform::Async::Routine ReEnableRoutine(float duration);
    Platform::Async::Routine GuardRoutine(UIButtonBehavior* behavior);

    bool _interactableFallback = true;  // without a standard button on the object
    bool _clickedOnce = false;
    float _doubleClickTimeoutCounter = 0;
    bool _executedLongClick = false;
    Platform::Async::Coroutine _longClickRoutine;
    float _longClickTimeoutCounter = 0;
    Platform::Async::Coroutine _disableButtonCoroutine;
    bool _updateStartValues = false;
};

}  // namespace Dask::UI
