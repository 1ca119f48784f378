#include "game/hud/GameView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(GameView);

void GameView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Player", _player).Field("CameraController", _cameraController).Field("Joystick", _joystick);
    v.Field("PlayerGuideArrowPrefab", _playerGuideArrowPrefab).Field("Huds", _huds);
}

const std::vector<Game::UI::Hud::IHud*>& GameView::AllHuds() const {
    _allHuds.clear();
    for (auto& h : _huds)
        if (auto* hud = dynamic_cast<Game::UI::Hud::IHud*>(h.Get())) _allHuds.push_back(hud);
    return _allHuds;
}

}  // namespace Game::UI
