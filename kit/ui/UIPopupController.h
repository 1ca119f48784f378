#pragma once
// A popup's settings on its root object, and the gate the popup manager shows and hides it by.
#include "kit/ui/UIAction.h"
#include "kit/ui/UIAnimation.h"
#include "kit/ui/UIPopupParam.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Dask::UI {

class UIPopup;
class UIPopupManager;

enum class AfterHideBehaviour : int { Disable = 0, Destroy = 1 };

struct UIPopupBehavior {
    bool InstantAnimation = false;
    UIAnimation Animation;
    UIAction OnFinished;
    UIAction OnStart;

    UIPopupBehavior() = default;
    explicit UIPopupBehavior(AnimationType type) { Reset(type); }
    void Reset(AnimationType type) {
        InstantAnimation = false;
        Animation = UIAnimation(type);
        OnStart.Reset();
        OnFinished.Reset();
    }
    void VisitFields(Platform::FieldVisitor& v) {
        v.Field("InstantAnimation", InstantAnimation).Field("Animation", Animation);
        v.Field("OnStart", OnStart).Field("OnFinished", OnFinished);
    }
};

class UIPopupController : public Platform::MonoBehaviour {
public:
    Dask::UI::AfterHideBehaviour AfterHideBehaviour = Dask::UI::AfterHideBehaviour::Disable;
    bool AlwaysOnTop = false;
    bool DeactiveObjectWhenHide = false;
    bool ShowOverlay = true;
    bool CloseByClickOutside = true;
    bool CloseByBackButton = true;
    bool DestroyOnLoadScene = true;
    bool FadeContent = true;
    UIPopupBehavior ShowBehavior{AnimationType::Show};
    UIPopupBehavior HideBehavior{AnimationType::Hide};

    void VisitFields(Platform::FieldVisitor& v) override;

    UIPopup* Popup() const;
    UIPopupManager* PopupManager() const;
    void Initialize(UIPopupManager* popupManager);

    bool IsHidding() const;
    void Show(UIPopupParamPtr ps);
    // Hides a popup that is shown or on its way to being shown; true when a hide started.
    bool Hide(bool instantHide);
    void DoDestroy();

private:
    Platform::Handle<UIPopupManager> _popupManager;
};

}  // namespace Dask::UI
