#pragma once
// The room-upgrade HUD: a row of the room's decor slots, the camera on the room, and on a choice
// the new look with a small jump of the room's parts, then the upgrade's progress booked once as it
// closes. The game's own upgrades use the decor view; this HUD opens as the single HUD with a room.
#include <string>
#include <vector>

#include "game/core/ui/Mediator.h"
#include "game/hud/RoomUpgradeHudView.h"
#include "platform/async/Task.h"

namespace Game {
class GameManager;
}
namespace Game::Level {
class RoomController;
}

namespace Game::UI {

class RoomUpgradeHudMediator : public Game::Core::UI::Mediator<RoomUpgradeHudView> {
public:
    RoomUpgradeHudMediator() = default;
    explicit RoomUpgradeHudMediator(Game::Level::RoomController* room) : _room(room) {}

    // "room_{number}_area_{area}_lvl_{level}".
    static std::string EntityId(int number, int area, int level);
    // "Level " and the level shown to the player (one above the stored one).
    static std::string LevelText(int storedLevel);

    void OnSlotClick(int index);
    void OnCloseButtoClick();
    // Applies the look without a choice, books the reward and hides, with pauses between.
    Platform::Async::Task<void> UpgradeRoom();
    const std::vector<Platform::Handle<RoomSlotView>>& Slots() const { return _slots; }

protected:
    void Show() override;
    void Hide() override;

private:
    void ApplyLook();
    void BookReward();

    Game::GameManager* _gameManager = nullptr;
    Game::Level::RoomController* _room = nullptr;
    float _timerJump = 0.3f;
    std::vector<Platform::Handle<RoomSlotView>> _slots;
    bool _booked = false;
    INJECT_FIELDS(_gameManager)
};

}  // namespace Game::UI
