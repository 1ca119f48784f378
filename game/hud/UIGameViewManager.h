#pragma once
// The game's one way to the full-screen views: the main game screen and the views shown in its place
// (the room's decor choice), named by UIViewName. The views placed in the scene belong to the UI
// framework's view manager, which shows one at a time and keeps the stack of shown names the game
// reads its current view from; a view that comes from a template is made on first use and shown and
// hidden beside them.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "game/hud/UIGameView.h"
#include "game/hud/UIViewName.h"
#include "kit/ui/UIView.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/GameObject.h"

namespace Game::UI {

class UIGameViewManager : public Dask::Utils::ManualSingletonMono<UIGameViewManager> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // Hides the other views, then shows this one (not as a back step).
    void ShowView(UIViewName view, std::any parameter = {});
    // The view of that name as a T: none when no view has the name or it is not a T.
    template <class T>
    T* GetViewByName(const std::string& viewName) const {
        if (auto* c = SceneController(viewName)) return dynamic_cast<T*>(c->View());
        for (auto& h : _fullViews)
            if (auto* view = h.Get(); view && view->gameObject()->name() == viewName)
                return dynamic_cast<T*>(view);
        return nullptr;
    }
    // The name on top of the shown-view stack ("" before any view was shown). Hiding a view pops
    // nothing, so the name stays until another view shows.
    std::string GetCurrentView() const;
    // The framework view of that name, made from "Prefab/UI/" + name on first use when no view has
    // the name; none when there is no such template.
    template <class T>
    T* GetOrCreateFullView(const std::string& viewName) {
        return dynamic_cast<T*>(FullView(viewName, true));
    }
    void HideView(UIViewName view, bool instantHide = true);
    // False for a name no view has.
    bool IsViewVisible(UIViewName view) const;
    // The framework's view manager: the scene's, else the one on this object; none without either.
    Dask::UI::UIViewManager* ViewManager() const;

private:
    // The scene view's controller of that name, looked up without the framework's error line (a
    // name of a template-made view is asked for as well).
    Dask::UI::UIViewController* SceneController(const std::string& viewName) const;
    Dask::UI::UIView* FullView(const std::string& viewName, bool create);
    void HideFullViewsBut(const Dask::UI::UIView* keep);

    Platform::Handle<Dask::UI::UIViewManager> _viewManager;
    // Views made from templates (the room's decor choice): shown with their parameter (a
    // Dask::UI::UIPopupParamPtr in the std::any) and hidden by the next view.
    std::vector<Platform::Handle<Dask::UI::UIView>> _fullViews;
    // The scene's controllers by name, gathered on first use: the scene places its views once.
    mutable std::map<std::string, Platform::Handle<Dask::UI::UIViewController>> _controllers;
    mutable Platform::Handle<Dask::UI::UIViewManager> _gatheredFrom;
};

}  // namespace Game::UI
