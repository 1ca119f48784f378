#pragma once
// The room's buy spot is out: every PLAYER_ON_ITEM pays a step of the price; at zero the room is
// saved as bought, grants its progress and opens.
#include "game/level/places/rooms/RoomStateBase.h"
#include "platform/tween/Tween.h"

namespace Game::Level {

class RoomReadyToPurchaseState : public RoomStateBase {
public:
    void Initialize() override;
    void Dispose() override;

    void PlayerOnItem(ItemController* spot);
    // From the last step, or from the gem shortcut.
    void UnlockSequence(ItemController* spot);

    // From the first room bought to the camera's visit to the reception (milliseconds 1000).
    static constexpr float kShowReceptionDelay = 1.0f;
    static constexpr float _timerJump = 0.3f;

private:
    void OnLevelChanged(int level);
    // The walls jump in place as the room opens.
    void PlayPurchaseEffect();
    // The season pass's points for a bought room.
    void AddPassProgress(Game::Domain::GameModel& gameModel);
    Platform::Tweening::TweenPtr JumpInPlace(Platform::Transform* t);
    static void ShowReception(GameManager& gameManager, const Game::UI::GameView* gameView = nullptr);
    bool _isPlaySFX = false;
    int _prevPrice = 0;
    bool _purchased = false;
};

}  // namespace Game::Level
