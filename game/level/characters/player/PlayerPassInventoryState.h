#pragma once
// The player hands an item of one kind over at a spot. Nothing switches to it today (the supply
// module passes items itself); the spot stays out of the registry until someone puts it back.
#include "game/core/data/InventoryType.h"
#include "game/level/characters/player/PlayerItemState.h"

namespace Game::Level {

class PlayerPassInventoryState : public PlayerItemState {
public:
    PlayerPassInventoryState(ItemController* item, Game::Config::InventoryType type)
        : PlayerItemState(item), _type(type) {}
    void Initialize() override {}
    Game::Config::InventoryType Type() const { return _type; }

protected:
    void PutItemBack() override {}

private:
    Game::Config::InventoryType _type;
};

}  // namespace Game::Level
