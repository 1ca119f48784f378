#pragma once
// Cleaning every used spot within reach at once: their work counts down while the player stays;
// when all are done the player stands idle again.
#include "game/level/characters/player/PlayerItemState.h"

namespace Game::Level {

class PlayerCleaningState : public PlayerItemState {
public:
    explicit PlayerCleaningState(std::vector<ItemController*> items) : PlayerItemState(std::move(items)) {}
    void Initialize() override;
    void Dispose() override;

protected:
    void PutItemBack() override;
    void PlayerOnItem() override;
    void OnItemFinished() override;

private:
    void OnCleanTick();
};

}  // namespace Game::Level
