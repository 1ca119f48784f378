/*
 * Gathers the HUD views into one list and serves it. Awake instantiates the HUD templates under
 * this object and appends their views to those already in the list, which AllHuds then filters for
 * its callers. HideSplashScreen switches off the splash view in that same list without removing
 * it.
 */
#include "game/hud/GameView.h"

#include "game/hud/DeveloperHudView.h"
#include "game/hud/SmallHudViews.h"
#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game::UI {

REGISTER_COMPONENT(GameView);

void GameView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Player", _player).Field("CameraController", _cameraController).Field("Joystick", _joystick);
    v.Field("PlayerGuideArrowPrefab", _playerGuideArrowPrefab).Field("Huds", _huds);
    v.Field("HudTemplates", _hudTemplates).Field("DeveloperHud", _developerHud);
    v.Field("HudBG", _hudBG);
}

void GameView::AddHudFromTemplate(const Platform::TemplateRef& ref) {
    const auto tpl = ref.Get();
    if (!tpl) {
        Game::Log::Error("[GameView] HUD template not found: " + ref.path());
        return;
    }
    auto* hud = Platform::Object::Instantiate(*tpl, gameObject()->transform());
    Platform::Component* view = nullptr;
    // The view is found by its interface, so the component's own type does not matter; with
    // several on one object the last is taken.
    if (hud)
        for (auto* c : hud->GetComponents<Platform::Component>())
            if (dynamic_cast<Game::UI::Hud::IHud*>(c)) view = c;
    if (!view) {
        Game::Log::Error("[GameView] The HUD template " + ref.path() + " has no HUD view");
        if (hud) Platform::Object::Destroy(hud);
        return;
    }
    _huds.emplace_back(view);
}

void GameView::HideSplashScreen() {
    for (auto& h : _huds)
        if (auto* splash = dynamic_cast<SplashScreenHudView*>(h.Get())) splash->SetIsActive(false);
}

void GameView::Awake() {
    for (const auto& ref : _hudTemplates) AddHudFromTemplate(ref);
#ifdef MOORVALE_DEVELOPER_BUILD
    // These early returns leave Awake altogether, so a step added after the developer block would
    // be skipped with them.
    if (_developerHud.empty()) return;
    const auto tpl = _developerHud.Get();
    if (!tpl) return;
    auto* panel = Platform::Object::Instantiate(*tpl, gameObject()->transform());
    auto* view = panel ? panel->GetComponent<DeveloperHudView>() : nullptr;
    if (!view) {
        Game::Log::Error("[GameView] The developer panel template has no DeveloperHudView");
        return;
    }
    // The settings popup's developer switch finds the panel by this name.
    panel->SetName("DeveloperHud");
    _huds.emplace_back(view);
#endif
}

// The reference points to one cached vector that each call clears and refills, so a caller must
// not count on its contents after the next call.
const std::vector<Game::UI::Hud::IHud*>& GameView::AllHuds() const {
    _allHuds.clear();
    for (auto& h : _huds)
        if (auto* hud = dynamic_cast<Game::UI::Hud::IHud*>(h.Get())) _allHuds.push_back(hud);
    return _allHuds;
}

}  // namespace Game::UI
