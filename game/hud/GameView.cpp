#include "game/hud/GameView.h"

#include "game/hud/DeveloperHudView.h"
#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game::UI {

REGISTER_COMPONENT(GameView);

void GameView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Player", _player).Field("CameraController", _cameraController).Field("Joystick", _joystick);
    v.Field("PlayerGuideArrowPrefab", _playerGuideArrowPrefab).Field("Huds", _huds);
    v.Field("DeveloperHud", _developerHud);
}

void GameView::Awake() {
#ifdef MOORVALE_DEVELOPER_BUILD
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

const std::vector<Game::UI::Hud::IHud*>& GameView::AllHuds() const {
    _allHuds.clear();
    for (auto& h : _huds)
        if (auto* hud = dynamic_cast<Game::UI::Hud::IHud*>(h.Get())) _allHuds.push_back(hud);
    return _allHuds;
}

}  // namespace Game::UI
