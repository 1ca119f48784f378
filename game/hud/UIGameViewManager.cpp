#include "game/hud/UIGameViewManager.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Template.h"

namespace Game::UI {

REGISTER_COMPONENT(UIGameViewManager);

void UIGameViewManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_views", _views).Field("_fullViews", _fullViews);
}

void UIGameViewManager::ShowView(UIViewName view, std::any parameter) {
    const std::string name = ToString(view);
    Dask::UI::UIView* full = GetViewByName<UIGameView>(name) ? nullptr : FullView(name, true);
    // Any other full view gives way to the one shown now.
    for (auto& h : _fullViews)
        if (auto* other = h.Get(); other && other != full && other->gameObject()->activeSelf()) {
            other->Hide(true, false);
            other->gameObject()->SetActive(false);
        }
    if (full) {
        for (auto& h : _views)
            if (auto* other = h.Get()) other->gameObject()->SetActive(false);
        Dask::UI::UIPopupParamPtr param;
        if (auto* p = std::any_cast<Dask::UI::UIPopupParamPtr>(&parameter)) param = *p;
        // Shown again with a new parameter: it starts over, so it reads the parameter afresh.
        if (full->gameObject()->activeSelf() && full->IsVisible()) full->Hide(true, false);
        full->gameObject()->SetActive(true);
        full->Show(param, false);
        _shown = name;
        return;
    }
    auto* target = GetViewByName<UIGameView>(name);
    if (!target) {
        Game::Log::Error("[UIGameViewManager] No view named " + name);
        return;
    }
    for (auto& h : _views)
        if (auto* other = h.Get(); other && other != target) other->gameObject()->SetActive(false);
    target->gameObject()->SetActive(true);
    _shown = name;
}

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
        if (go) Platform::Object::Destroy(go);
        return nullptr;
    }
    go->SetName(viewName);
    go->SetActive(false);
    std::erase_if(_fullViews, [](const auto& h) { return !h.Get(); });
    _fullViews.emplace_back(view);
    return view;
}

void UIGameViewManager::HideView(UIViewName view, bool) {
    if (auto* target = GetViewByName<UIGameView>(ToString(view))) target->gameObject()->SetActive(false);
    if (auto* full = GetViewByName<Dask::UI::UIView>(ToString(view))) {
        full->Hide(true, false);
        full->gameObject()->SetActive(false);
    }
}

bool UIGameViewManager::IsViewVisible(UIViewName view) const {
    if (auto* full = GetViewByName<Dask::UI::UIView>(ToString(view))) return full->gameObject()->activeSelf();
    auto* target = GetViewByName<UIGameView>(ToString(view));
    return target && target->gameObject()->activeSelf();
}

}  // namespace Game::UI
