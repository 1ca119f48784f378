#pragma once
// Stand-in for the game-screen view manager: finds its views by object name and shows one at a time
// (by activating it) until the UI framework's view manager takes over.
#include <any>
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

    void ShowView(UIViewName view, std::any parameter = {});
    template <class T>
    T* GetViewByName(const std::string& viewName) const {
        for (auto& h : _views)
            if (auto* view = h.Get(); view && view->gameObject()->name() == viewName)
                return dynamic_cast<T*>(view);
        for (auto& h : _fullViews)
            if (auto* view = h.Get(); view && view->gameObject()->name() == viewName)
                return dynamic_cast<T*>(view);
        return nullptr;
    }
    // The name of the view shown last ("" before any).
    const std::string& ShownView() const { return _shown; }
    const std::string& GetCurrentView() const { return _shown; }
    // The framework view of that name, made from "Prefab/UI/" + name on first use when no view has
    // the name; none when there is no such template.
    template <class T>
    T* GetOrCreateFullView(const std::string& viewName) {
        return dynamic_cast<T*>(FullView(viewName, true));
    }
    // Hides the view (its object); the current view is unchanged, as nothing pops the shown list.
    void HideView(UIViewName view, bool instantHide = true);
    // False for a name no view has.
    bool IsViewVisible(UIViewName view) const;

private:
    Dask::UI::UIView* FullView(const std::string& viewName, bool create);

    std::vector<Platform::Handle<UIGameView>> _views;
    // Framework views shown in place of the game screen (the room's decor choice): shown with
    // their parameter (a Dask::UI::UIPopupParamPtr in the std::any) and hidden by the next view.
    std::vector<Platform::Handle<Dask::UI::UIView>> _fullViews;
    std::string _shown;
};

}  // namespace Game::UI
