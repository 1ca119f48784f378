/*
 * Runs the cleaning phase of a room. Entering it marks the room used in the save, gives each item
 * its cleaning time and registers it as a job with the game manager. The finish events, whether
 * from a cleaner's task or the player, all end in ItemCleaned, which frees the item and, once the
 * room reports every item clean, hands over to RoomAvailableState. Dispose detaches the handlers
 * and withdraws the jobs, so the items can outlive the state.
 */
#include "game/level/places/rooms/RoomUsedState.h"

#include "game/hud/TutorialCtl.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomLessons.h"
#include "game/services/AdsManager.h"

namespace Game::Level {

void RoomUsedState::Initialize() {
    RoomUpdateState::Initialize();
    _room->IsUsed = true;
    _gameManager->Model->SavePlaceIsUsed(_room->Model.ID, true);
    if (auto* view = _room->View()) {
        view->SetDarkLight(false);
        view->SetCleaningSign(true);
    }
    const auto* lvl = _room->Room()->CurrentLvl();
    const float cleaningTime = lvl ? lvl->CleaningTime : 2.0f;
    for (const auto& item : _room->Items()) {
        if (auto* v = item->View()) v->SetVisual(false, _room->Model.Lvl);
        // Duration doubles as the dirty mark: above 0 the item still counts as work in
        // LastDirtyItem and ItemCleaned. A room without a current level uses 2.0 for each item.
        item->Model().Duration = item->Model().DurationNominal = cleaningTime;
        item->Model().SetChanged();
        _gameManager->AddItem(item.get());
        item->ITEM_FINISHED() += {this, &RoomUsedState::OnItemFinished};
        item->BOT_DO_TASK() += {this, &RoomUsedState::OnItemFinished};
        item->ITEM_FINISHED_BY_PLAYER() += {this, &RoomUsedState::OnItemFinishedByPlayer};
        item->PLAYER_DO_QUEST() += {this, &RoomUsedState::OnPlayerCleanedItem};
    }
    // The first room left dirty by a guest: the tutorial shows the new player where to clean.
    if (RoomLessons::IsCleaningRoom(*_room) && Game::UI::TutorialCtl::IsInstanceValid()) {
        auto* tutorial = Game::UI::TutorialCtl::Instance();
        const int step = static_cast<int>(Game::UI::TutorialSteps::TutCleaning);
        tutorial->SetTutorialPosition(step, RoomLessons::LessonPosition(*_room));
        tutorial->EnableTutorial(step);
    }
}

void RoomUsedState::OnItemFinished(ItemController* spot) {
    ItemCleaned(spot);
}

void RoomUsedState::OnItemFinishedByPlayer(ItemController* spot) {
    // The player's last item is a natural pause; a cleaner's is not.
    if (_room->HasItem(spot) && LastDirtyItem(spot) && Game::Services::AdsManager::IsInstanceValid())
        Game::Services::AdsManager::Instance()->ShowInterBreakTime("Room don xong", 0);
    // Comes last because it can switch the room to another state.
    ItemCleaned(spot);
}

// Leaves the reported item out, since its own Duration may still be above 0 here. With durations
// 0, 0 and 1.5, the third item is the last dirty one, while a report from the first gives false.
bool RoomUsedState::LastDirtyItem(const ItemController* spot) const {
    for (const auto& item : _room->Items())
        if (item.get() != spot && item->Model().Duration > 0) return false;
    return true;
}

void RoomUsedState::ItemCleaned(ItemController* spot) {
    // Detached first, so another finish report for this item does not run the cleaning twice.
    // PLAYER_DO_QUEST stays attached, as the player's credit is counted by its own handler.
    spot->ITEM_FINISHED() -= {this, &RoomUsedState::OnItemFinished};
    spot->BOT_DO_TASK() -= {this, &RoomUsedState::OnItemFinished};
    spot->ITEM_FINISHED_BY_PLAYER() -= {this, &RoomUsedState::OnItemFinishedByPlayer};
    // Reported finished is clean, however the work was counted (a bot's task counts none).
    if (spot->Model().Duration > 0) {
        spot->Model().Duration = 0;
        spot->Model().SetChanged();
    }
    if (auto* item = dynamic_cast<ItemRoomController*>(spot); item && item->View())
        item->View()->SetVisual(true, _room->Model.Lvl);
    if (!_room->AllItemsClean()) return;
    // The flag is cleared and saved before the switch, so the next state starts with a room
    // already marked free.
    _room->IsUsed = false;
    _gameManager->Model->SavePlaceIsUsed(_room->Model.ID, false);
    _room->SwitchToState(std::make_unique<RoomAvailableState>());
}

void RoomUsedState::OnPlayerCleanedItem(ItemController* spot) {
    spot->PLAYER_DO_QUEST() -= {this, &RoomUsedState::OnPlayerCleanedItem};
    _room->OnPlayerCleanItem();
    // Only a room the player cleaned whole counts for the daily quests, not a cleaner's work.
    if (_room->PlayerCleanCount() == static_cast<int>(_room->Items().size())) {
        // With 4 items, a count of 3 reports nothing; at 4 the quest event fires and the count
        // starts again from 0.
        _gameManager->FirePlayerCleanRoom(_room);
        _room->PlayerCleanCount(0);
    }
}

void RoomUsedState::UpdateRoomVisual(int visualIndex) {
    RoomUpdateState::UpdateRoomVisual(visualIndex);
    _room->ShowItemsLook(true);
}

void RoomUsedState::Unsubscribe(ItemController& spot) {
    spot.PLAYER_DO_QUEST() -= {this, &RoomUsedState::OnPlayerCleanedItem};
    spot.ITEM_FINISHED() -= {this, &RoomUsedState::OnItemFinished};
    spot.BOT_DO_TASK() -= {this, &RoomUsedState::OnItemFinished};
    spot.ITEM_FINISHED_BY_PLAYER() -= {this, &RoomUsedState::OnItemFinishedByPlayer};
}

// Cleaned items are still registered with the manager until this point, so the loop covers all
// items and not just the dirty ones.
void RoomUsedState::Dispose() {
    for (const auto& item : _room->Items()) {
        Unsubscribe(*item);
        _gameManager->RemoveItem(item.get());
    }
    RoomUpdateState::Dispose();
}

}  // namespace Game::Level
