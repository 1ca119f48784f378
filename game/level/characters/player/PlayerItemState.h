#pragma once
// Working on a spot: the spot leaves the registry's search while the player is on it, the stick
// or a tap ends the work, and the work left on the spot counts down.
#include <vector>

#include "game/hud/GameView.h"
#include "game/level/characters/player/PlayerState.h"

namespace Game::Level {

class PlayerItemState : public PlayerState {
public:
    explicit PlayerItemState(ItemController* item) : _item(item) {}
    explicit PlayerItemState(std::vector<ItemController*> items) : _items(std::move(items)) {}
    void Initialize() override;
    void Dispose() override;
    ItemController* Item() const { return _item; }

protected:
    virtual void PutItemBack();
    virtual void PlayerOnItem();
    virtual void OnItemFinished();
    void OnTick();
    void OnOneSecondTick();

    Game::UI::GameView* _gameView = nullptr;
    ItemController* _item = nullptr;
    std::vector<ItemController*> _items;

    INJECT_FIELDS_BASE(PlayerState, _gameView)
};

}  // namespace Game::Level
