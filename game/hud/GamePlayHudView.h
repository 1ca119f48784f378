#pragma once
// Stand-in for the gameplay HUD view: its object is the HUD.
#include "game/core/ui/IHud.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class GamePlayHudView : public Platform::MonoBehaviour, public Game::UI::Hud::IHud {
public:
    void SetIsActive(bool active) override { gameObject()->SetActive(active); }
};

}  // namespace Game::UI
