/*
 * A view name leads to a controller in the manager's map, and the controller leads to its view;
 * GetViewByName follows that path and ends in a cast to the wanted type. The view looks up its
 * controller and canvas on its own object, so these components have to sit on one object. Each
 * view keeps its own visibility state, which starts as Hidden, its parameter and separate routine
 * handles for showing and hiding.
 */
#pragma once
// A full-screen layer placed in the scene and shown or hidden by name, one at a time, through
// UIViewManager; it animates itself the way a popup animates its content.
#include <map>
#include <string>
#include <vector>

#include "kit/ui/UIAction.h"
#include "kit/ui/UIBaseComponent.h"
#include "kit/ui/UIPopupController.h"
#include "kit/ui/UIPopupParam.h"
#include "kit/ui/VisibilityState.h"
#include "platform/async/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Dask::UI {

class UIViewManager;
class UIView;

using UIAnimationBehavior = UIPopupBehavior;
using UIViewBehavior = UIPopupBehavior;

class UIViewController : public Platform::MonoBehaviour {
public:
    std::string ViewName;
    bool CanGoBack = true;
    bool DeactiveObjectWhenHide = false;
    // Show and hide each have their own settings, so one can be changed without touching the
    // other.
    UIAnimationBehavior ShowBehavior{AnimationType::Show};
    UIAnimationBehavior HideBehavior{AnimationType::Hide};

    void VisitFields(Platform::FieldVisitor& v) override;
    UIView* View() const;
    UIViewManager* ViewManager() const;
    void Initialize(UIViewManager* viewManager);
    void Show(UIPopupParamPtr ps, bool isBack);
    void Hide(bool instantHide);

private:
    Platform::Handle<UIViewManager> _viewManager;
};

class UIView : public UIBaseComponent {
public:
    std::vector<UIAction::Listener> OnShowingEvent, OnShownEvent, OnHidingEvent, OnHiddenEvent;

    void InitOnCreate() override;
    bool OnBackClick() override;
    // Looked up again on each call rather than cached, so code that needs the controller
    // repeatedly should keep the result.
    UIViewController* Controller() const { return GetComponent<UIViewController>(); }
    Platform::UI::Canvas* Canvas() const { return GetComponent<Platform::UI::Canvas>(); }
    // The view's hit-tester: off once a hide completes, on again only when a show has completed,
    // so a view takes no taps while it comes back.
    Platform::UI::GraphicRaycaster* GraphicRaycaster();
    // Returns a reference to the member, not a copy: a caller that must hold on to the current
    // parameter copies the pointer before the view gets a new one.
    const UIPopupParamPtr& Parameter() const { return _parameter; }
    // The method has the same name as the enum, so a plain VisibilityState in this class would
    // find the method; the return type therefore carries its namespace.
    Dask::UI::VisibilityState VisibilityState() const { return _visibilityState; }
    bool Initialized() const { return _initialized; }

    void Initialize(UIPopupParamPtr p);
    void Show(UIPopupParamPtr p, bool isBack);
    void Hide(bool instantHide, bool isBack);
    bool IsVisible() const;

protected:
    virtual void OnInit() {}
    virtual void OnShowing();
    virtual void OnShown();
    virtual void OnHiding();
    virtual void OnHidden();

private:
    Platform::Async::Routine ShowSequence(bool instant);
    Platform::Async::Routine HideSequence(bool instant);
    void Animate(const UIAnimationBehavior& behavior, bool instant);

    bool _initialized = false;
    Platform::Async::Coroutine _showRoutine, _hideRoutine;
    // The initializer can leave the namespace out, because a name before :: is looked up only
    // among namespaces and types.
    Dask::UI::VisibilityState _visibilityState = VisibilityState::Hidden;
    UIPopupParamPtr _parameter;
    Platform::Handle<Platform::UI::GraphicRaycaster> _graphicRaycaster;
};

class UIViewManager : public Platform::MonoBehaviour {
public:
    // Initialize is public too, so code that calls it before Awake must expect it to run a second
    // time from here.
    void Awake() override { Initialize(); }
    void Initialize();
    UIViewController* ShowView(const std::string& viewName, UIPopupParamPtr ps = nullptr,
                               bool isBack = false);
    void HideView(const std::string& viewName, bool instantHide = false);
    void HideOthersView(const std::string& viewName);
    UIViewController* GetViewControllerByName(const std::string& viewName) const;
    template <class T>
    T* GetViewByName(const std::string& viewName) const {
        auto* c = GetViewControllerByName(viewName);
        // Null when there is no controller and also when the view is not a T, so a null result
        // does not tell the two cases apart.
        return c ? dynamic_cast<T*>(c->View()) : nullptr;
    }
    // Hands out the manager's own list, so changes a caller makes to it are changes to the
    // manager's state.
    std::vector<std::string>& LastShownView() { return _lastShownView; }
    void InitAllViews();

private:
    std::map<std::string, Platform::Handle<UIViewController>> _dictUiView;
    std::vector<std::string> _lastShownView;
    std::vector<std::string> _lastHiddenView;
};

}  // namespace Dask::UI
