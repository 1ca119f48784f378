#pragma once
// The level of the play state: its published game manager, none once that level is gone.
#include "game/core/util/ILevelInPlay.h"

namespace Game::States {

class PlayStateLevel final : public Orl::ILevelInPlay {
public:
    Game::GameManager* CurrentGameManager() const override;
    std::string_view ImplementationName() const override { return "PlayStateLevel"; }
};

}  // namespace Game::States
