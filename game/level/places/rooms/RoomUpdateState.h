#pragma once
// Every bought state of a room is also its upgrade state: while the next level is within the
// world's progress, the buy spot takes payments for it; a paid upgrade waits for its decor choice
// and then raises the room's level.
#include "game/level/places/rooms/RoomStateBase.h"
#include "kit/core/Observable.h"

namespace Game::Level {

class RoomUpdateState : public RoomStateBase, public ::Core::IObserver {
public:
    void Initialize() override;
    void Dispose() override;

    void CheckIsUpdatable(int progress);
    void PlayerOnItem(ItemController* spot);
    void UpgradeSequence(ItemController* spot);
    // Without a decor view (headless tools): books the upgrade's progress, then raises the level.
    void CompleteUpgrade();
    // The decor choice's callback: the choice has booked the progress; the level rises.
    void RaiseLevel();
    bool IsUpgradable() const { return _upgradable; }
    // The room's model changed (a new level, a new look): the room is drawn again with its look.
    void OnObjectChanged(::Core::IObservable* observable) override;
    // The interior look of the room's level; the bought states also redraw the items.
    virtual void UpdateRoomVisual(int visualIndex);

    // Seconds from the last payment to the decor choice (the camera's focus on the room).
    static constexpr float kUpgradeFocusDelay = 0.275f + 0.6f;
    // Seconds from the last payment to the camera's move onto the room.
    static constexpr float kUpgradeCameraDelay = 0.275f;

private:
    void OnLevelChanged(int level);
    void OnTick();
    void OpenDecorChoice();

    bool _isPlaySFX = false;
    bool _upgradable = false;
    bool _purchased = false;
    int _prevPrice = 0;
    int _visualIndex = 0;
    float _pendingTimer = -1;
    bool _cameraOnRoom = false;
};

}  // namespace Game::Level
