/*
 * Routes show, hide and visibility requests to one of two kinds of view. A name is first looked up
 * among the controllers under the framework's view manager; if none matches, it falls to the views
 * instantiated from templates, which are kept in a list and told apart by their object's name.
 * Because the framework does not switch the template-made views, each show here must first hide
 * them by hand, and showing one of them must also hide the framework's own.
 */
#include "game/hud/UIGameViewManager.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Template.h"

namespace Game::UI {

REGISTER_COMPONENT(UIGameViewManager);

void UIGameViewManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_viewManager", _viewManager).Field("_fullViews", _fullViews);
}

Dask::UI::UIViewManager* UIGameViewManager::ViewManager() const {
    if (auto* set = _viewManager.Get()) return set;
    return GetComponent<Dask::UI::UIViewManager>();
}

Dask::UI::UIViewController* UIGameViewManager::SceneController(const std::string& viewName) const {
    auto* framework = ViewManager();
    if (!framework) return nullptr;
    // The map holds only for the manager it was gathered from, so a different manager, as after a
    // scene change, empties and refills it. Controllers added later under the same manager are not
    // found.
    if (_gatheredFrom.Get() != framework) {
        _controllers.clear();
        for (auto* c : framework->GetComponentsInChildren<Dask::UI::UIViewController>(true))
            _controllers[c->ViewName] = c;
        _gatheredFrom = framework;
    }
    auto it = _controllers.find(viewName);
    return it == _controllers.end() ? nullptr : it->second.Get();
}

std::string UIGameViewManager::GetCurrentView() const {
    auto* framework = ViewManager();
    // The empty check must come first, since back() on an empty container is undefined.
    if (!framework || framework->LastShownView().empty()) return {};
    return framework->LastShownView().back();
}

// Passing null spares nothing, because no live view equals null. Inactive views are skipped, so
// they are not hidden a second time.
void UIGameViewManager::HideFullViewsBut(const Dask::UI::UIView* keep) {
    for (auto& h : _fullViews)
        if (auto* other = h.Get(); other && other != keep && other->gameObject()->activeSelf()) {
            other->Hide(true, false);
            other->gameObject()->SetActive(false);
        }
}

void UIGameViewManager::ShowView(UIViewName view, std::any parameter) {
    const std::string name = ToString(view);
    Dask::UI::UIPopupParamPtr param;
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so such a parameter simply leaves param null.
    if (auto* p = std::any_cast<Dask::UI::UIPopupParamPtr>(&parameter)) param = *p;
    if (SceneController(name)) {
        HideFullViewsBut(nullptr);
        // ViewManager() needs no null check here: SceneController returns a controller only when
        // there is a manager.
        ViewManager()->ShowView(name, std::move(param), false);
        return;
    }
    Dask::UI::UIView* full = FullView(name, true);
    // Any other view gives way to the one shown now, even to a name no view has.
    HideFullViewsBut(full);
    if (!full) {
        Game::Log::Error("[UIGameViewManager] No view named " + name);
        return;
    }
    // The name goes along as the one to leave out, so the scene's views make room before this view
    // shows.
    if (auto* framework = ViewManager()) framework->HideOthersView(name);
    // Shown again with a new parameter: it starts over, so it reads the parameter afresh.
    if (full->gameObject()->activeSelf() && full->IsVisible()) full->Hide(true, false);
    // The object is switched on before Show, because a new view is left inactive by FullView and a
    // hidden one by HideView or HideFullViewsBut.
    full->gameObject()->SetActive(true);
    full->Show(std::move(param), false);
}

// Returns the live view whose object has this name, or makes one if create is set. Null means that
// it was not there and not wanted, that the template did not load, or that the instance had no
// view at its root.
Dask::UI::UIView* UIGameViewManager::FullView(const std::string& viewName, bool create) {
    for (auto& h : _fullViews)
        if (auto* v = h.Get(); v && v->gameObject()->name() == viewName) return v;
    if (!create) return nullptr;
    // A full view is made once per loaded world: it lives in the world's scene and goes with it.
    const auto tmpl = Platform::Template::Load("Prefab/UI/" + viewName);
    if (!tmpl) return nullptr;
    Platform::GameObject* go = Platform::Object::Instantiate(*tmpl, nullptr);
    auto* view = go ? go->GetComponent<Dask::UI::UIView>() : nullptr;
    if (!view) {
        Game::Log::Error("[UIGameViewManager] Prefab/UI/" + viewName + " has no view at its root");
        // The instance is destroyed at once, otherwise an object that no list refers to would stay
        // in the scene.
        if (go) Platform::Object::Destroy(go);
        return nullptr;
    }
    // The lookup above compares object names, so without this rename the next call could miss the
    // view and make a second one.
    go->SetName(viewName);
    go->SetActive(false);
    // Its shows go on the framework's stack like those of the scene's views.
    if (auto* c = view->Controller()) c->Initialize(ViewManager());
    // Handles of views that went with an earlier world are dropped here, so the list does not grow
    // with each world loaded.
    std::erase_if(_fullViews, [](const auto& h) { return !h.Get(); });
    _fullViews.emplace_back(view);
    return view;
}

void UIGameViewManager::HideView(UIViewName view, bool instantHide) {
    const std::string name = ToString(view);
    if (SceneController(name)) ViewManager()->HideView(name, instantHide);
    // Passing false for create keeps a hide request from building a view just to hide it.
    if (auto* full = FullView(name, false)) {
        full->Hide(true, false);
        full->gameObject()->SetActive(false);
    }
}

bool UIGameViewManager::IsViewVisible(UIViewName view) const {
    const std::string name = ToString(view);
    if (auto* c = SceneController(name)) return c->View() && c->View()->IsVisible();
    for (auto& h : _fullViews)
        if (auto* full = h.Get(); full && full->gameObject()->name() == name)
            return full->gameObject()->activeSelf();
    return false;
}

}  // namespace Game::UI
