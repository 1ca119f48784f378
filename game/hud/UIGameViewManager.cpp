#include "game/hud/UIGameViewManager.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(UIGameViewManager);

void UIGameViewManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_views", _views);
}

void UIGameViewManager::ShowView(UIViewName view, std::any) {
    const std::string name = ToString(view);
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

void UIGameViewManager::HideView(UIViewName view, bool) {
    if (auto* target = GetViewByName<UIGameView>(ToString(view))) target->gameObject()->SetActive(false);
}

bool UIGameViewManager::IsViewVisible(UIViewName view) const {
    auto* target = GetViewByName<UIGameView>(ToString(view));
    return target && target->gameObject()->activeSelf();
}

}  // namespace Game::UI
