#pragma once
// The game's main view on the start-up object: the player's template, the camera rig, the joystick,
// the guide-arrow template and the HUD views the HUD manager pairs with its mediators.
#include <vector>

#include "game/core/ui/IHud.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/Joystick.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/ResourceRef.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI {

class GameView : public Platform::MonoBehaviour, public Game::UI::Hud::IHudViews {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // The HUD views made from templates join the scene's own, in the order listed. Developer builds
    // add the developer panel from its own template; a shipped build never loads it.
    void Awake() override;
    // The splash view stays up from start-up until the first level is in play.
    void HideSplashScreen();

    const Platform::TemplateRef& Player() const { return _player; }
    Game::Level::CameraController* CameraController() const { return _cameraController.Get(); }
    Game::Level::Joystick* Joystick() const { return _joystick.Get(); }
    const Platform::TemplateRef& PlayerGuideArrowPrefab() const { return _playerGuideArrowPrefab; }
    // The rectangle behind the HUD, held for the scene (nothing reads it).
    Platform::UI::RectTransform* HudBG() const { return _hudBG.Get(); }
    // The HUD views among Huds, in their order (destroyed ones left out).
    const std::vector<Game::UI::Hud::IHud*>& AllHuds() const override;

private:
    Platform::TemplateRef _player;
    Platform::Handle<Game::Level::CameraController> _cameraController;
    Platform::Handle<Game::Level::Joystick> _joystick;
    Platform::TemplateRef _playerGuideArrowPrefab;
    std::vector<Platform::Handle<Platform::Component>> _huds;
    std::vector<Platform::TemplateRef> _hudTemplates;
    Platform::TemplateRef _developerHud;
    Platform::Handle<Platform::UI::RectTransform> _hudBG;
    void AddHudFromTemplate(const Platform::TemplateRef& ref);
    mutable std::vector<Game::UI::Hud::IHud*> _allHuds;
};

}  // namespace Game::UI
