/*
 * Runs one room-upgrade screen from opening to closing. Show makes the slots, writes the level and
 * turns the camera to the room. A tapped slot applies the look that belongs to the room's level,
 * then takes the same closing path as the close button; UpgradeRoom does its work without a tap,
 * in timed steps. Both paths book the reward through BookReward, whose flag is cleared by Show, so
 * one opening books at most one reward.
 */
#include "game/hud/RoomUpgradeHudMediator.h"

#include <memory>

#include "game/core/level/GameManager.h"
#include "game/hud/GameView.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/Joystick.h"
#include "game/level/places/rooms/RoomController.h"
#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::UI {

namespace {

GameView* FindGameView() {
    return Platform::FindObjectOfType<GameView>();
}

// The target is the position the part has at the call, so it makes one hop and lands where it
// stood.
void JumpInPlace(Platform::Transform* t, float duration) {
    if (t) Platform::Tweening::DOLocalJump(t, t->localPosition(), 1.0f, 1, duration);
}

}  // namespace

// Room 3 in area 1 at level 2 gives "room_3_area_1_lvl_2".
std::string RoomUpgradeHudMediator::EntityId(int number, int area, int level) {
    return "room_" + std::to_string(number) + "_area_" + std::to_string(area) + "_lvl_" +
           std::to_string(level);
}

std::string RoomUpgradeHudMediator::LevelText(int storedLevel) {
    return "Level " + std::to_string(storedLevel + 1);
}

void RoomUpgradeHudMediator::Show() {
    _booked = false;
    auto* gameView = FindGameView();
    // The camera gives the stick back once it follows the player again.
    if (auto* stick = gameView ? gameView->Joystick() : nullptr) stick->SetEnabled(false);
    auto* roomView = _room ? _room->View() : nullptr;
    const auto slotTemplate = _view->SlotTemplate().Get();
    // One slot per look of the room's interior.
    const int looks = roomView && roomView->InsideWalls()
                          ? static_cast<int>(roomView->InsideWalls()->MeshesLvs().size())
                          : 0;
    // With no room view, inside walls or template the row stays empty, but the level line and the
    // camera are still set.
    for (int i = 0; i < looks && slotTemplate; ++i) {
        try {
            auto* go = Platform::Object::Instantiate(*slotTemplate, _view->Container());
            auto* slot = go ? go->GetComponent<RoomSlotView>() : nullptr;
            if (!slot) throw std::runtime_error("the slot template has no RoomSlotView");
            // The null picture leaves the template's own icon in place; only the index is set.
            slot->Initialize(nullptr, i);
            slot->ON_SLOT_CLICK() += {this, &RoomUpgradeHudMediator::OnSlotClick};
            _slots.emplace_back(slot);
        } catch (const std::exception& e) {
            // The slots made so far stay.
            Game::Log::Error(std::string("[RoomUpgradeHudMediator] ") + e.what());
            break;
        }
    }
    // Without a room the stored level counts as 0, which reads "Level 1".
    if (auto* text = _view->LevelText()) text->SetText(LevelText(_room ? _room->Model.Lvl : 0));
    if (auto* camera = gameView ? gameView->CameraController() : nullptr) {
        if (roomView) camera->SetTarget(roomView->transform(), 0, false);
        camera->SetAutoZoomOut(false);
    }
}

void RoomUpgradeHudMediator::Hide() {
    // A slot already destroyed gives null here and is passed over; the others are unhooked before
    // they are destroyed.
    for (auto& h : _slots)
        if (auto* slot = h.Get()) {
            slot->ON_SLOT_CLICK() -= {this, &RoomUpgradeHudMediator::OnSlotClick};
            Platform::Object::Destroy(slot->gameObject());
        }
    _slots.clear();
}

void RoomUpgradeHudMediator::ApplyLook() {
    if (!_room || !_room->Room()) return;
    _room->Room()->VisualIndex = _room->Model.Lvl;
    if (_gameManager) _gameManager->Model->SavePlaceVisualIndex(_room->ID(), _room->Model.Lvl);
    if (auto* v = _room->View()) {
        v->PlayRoomSparkle();
        if (auto* inside = v->InsideWalls()) JumpInPlace(inside->transform(), _timerJump);
        if (auto* walls = v->OutsideWalls()) JumpInPlace(walls->transform(), _timerJump);
    }
    _room->Model.SetChanged();
}

void RoomUpgradeHudMediator::BookReward() {
    // The checks come before the flag is set, so a call without a room or manager does not use up
    // the one booking.
    if (_booked || !_room || !_gameManager) return;
    _booked = true;
    _gameManager->FireAddGameProgress(_room->GetPosition(), _room->Model.UpdateProgressReward,
                                      ProgressActionType::RoomUpgrade,
                                      EntityId(_room->Number, _room->Model.Area, _room->Model.Lvl));
}

void RoomUpgradeHudMediator::OnSlotClick(int) {
    ApplyLook();
    OnCloseButtoClick();
}

void RoomUpgradeHudMediator::OnCloseButtoClick() {
    BookReward();
    // Gives back the automatic zoom-out that Show switched off.
    if (auto* gameView = FindGameView())
        if (auto* camera = gameView->CameraController()) camera->SetAutoZoomOut(true);
    InternalHide();
}

Platform::Async::Task<void> RoomUpgradeHudMediator::UpgradeRoom() {
    // The mediator is kept alive by its HUD manager until it hides.
    co_await Platform::Async::Delay(1000);
    ApplyLook();
    co_await Platform::Async::Delay(500);
    // If the close button was used during a pause, the reward is already booked and this call does
    // nothing.
    BookReward();
    co_await Platform::Async::Delay(1000);
    InternalHide();
}

}  // namespace Game::UI
