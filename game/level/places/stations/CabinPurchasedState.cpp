/*
 * Moves each cabin of a bought station between open and waiting for supply. An open cabin listens
 * for its guest leaving, which pays the fee and counts the visit; a waiting one listens for the
 * delivery and the player's part in it. After either event the visit count is saved, IsAvailable
 * picks the next look, and the flag in CabinesMap follows, from which Initialize restores the
 * cabins.
 */
#include "game/level/places/stations/CabinPurchasedState.h"

namespace Game::Level {

void CabinPurchasedState::Initialize() {
    if (auto* v = _station->PlaceView()) v->HideWallsHiddenState();
    _station->ShowMeshes(true);
    _station->ShowHud(false);
    for (auto& [cabin, flag] : Cabins().CabinesMap()) {
        if (flag)
            SetCabineAvailable(cabin);
        else
            SetCabineUsed(cabin);
    }
    // Called once by hand, since the event below reports only later level changes.
    OnLvlChanged(WorldLvl());
    _gameManager->LEVEL_CHANGED() += {this, &CabinPurchasedState::OnLvlChanged};
    ShowSupplyPickUps(SupplyKind());
}

void CabinPurchasedState::Dispose() {
    _gameManager->LEVEL_CHANGED() -= {this, &CabinPurchasedState::OnLvlChanged};
    StopShowingSupplyPickUps();
    // The cabins outlive this state: nothing of theirs may call back into it once it is gone.
    for (auto& [cabin, flag] : Cabins().CabinesMap()) {
        cabin->UNIT_LEFT_TOILET_CABINE() -= {this, &CabinPurchasedState::OnUnitLeftToiletCabine};
        cabin->ITEM_FINISHED() -= {this, &CabinPurchasedState::OnToiletPaperDelivered};
        cabin->PLAYER_DO_QUEST() -= {this, &CabinPurchasedState::OnPlayerDoQuest};
    }
}

void CabinPurchasedState::OnLvlChanged(int level) {
    _station->UpdateWalls(true, level);
}

void CabinPurchasedState::SetCabineAvailable(ItemToiletController* cabin) {
    if (auto* v = cabin->View()) v->SetVisual(true, Cabins().Toilet()->VisualIndex);
    // Removing before adding leaves a single subscription even when the cabin was already open; a
    // second one would charge the same guest twice.
    cabin->UNIT_LEFT_TOILET_CABINE() -= {this, &CabinPurchasedState::OnUnitLeftToiletCabine};
    cabin->UNIT_LEFT_TOILET_CABINE() += {this, &CabinPurchasedState::OnUnitLeftToiletCabine};
    cabin->PLAYER_DO_QUEST() -= {this, &CabinPurchasedState::OnPlayerDoQuest};
    OnCabineChanged();
}

void CabinPurchasedState::SetCabineUsed(ItemToiletController* cabin) {
    if (auto* v = cabin->View()) v->SetVisual(false, Cabins().Toilet()->VisualIndex);
    // The job lasts as long as the supply's flight to the cabin.
    cabin->Model().Duration = _config->ToiletPaperFlyTime;
    cabin->Model().DurationNominal = _config->ToiletPaperFlyTime;
    cabin->Model().SetChanged();
    _gameManager->AddItem(cabin);
    cabin->ITEM_FINISHED() -= {this, &CabinPurchasedState::OnToiletPaperDelivered};
    cabin->ITEM_FINISHED() += {this, &CabinPurchasedState::OnToiletPaperDelivered};
    cabin->PLAYER_DO_QUEST() -= {this, &CabinPurchasedState::OnPlayerDoQuest};
    cabin->PLAYER_DO_QUEST() += {this, &CabinPurchasedState::OnPlayerDoQuest};
    OnCabineChanged();
}

void CabinPurchasedState::OnUnitLeftToiletCabine(ItemController* spot) {
    auto* cabin = static_cast<ItemToiletController*>(spot);
    cabin->UNIT_LEFT_TOILET_CABINE() -= {this, &CabinPurchasedState::OnUnitLeftToiletCabine};
    auto& model = *Cabins().Toilet();
    auto& saved = *_gameManager->Model;
    // Set before PayFee, which receives this model, so the payment belongs to the cabin just left
    // and not to an earlier one.
    model.SpawnPosition = cabin->GetPosition();
    _station->PayFee(model, model.StayFee);
    cabin->SetVisitsCount(cabin->VisitsCount + 1);
    saved.SaveVisitsCount(cabin->ID, cabin->VisitsCount);
    // Asked after the count is raised, so the visit just ended is included: with a VisitsCountMax
    // of 3, the third guest to leave closes the cabin.
    const bool available = cabin->IsAvailable();
    if (bool* flag = FindCabineFlag(Cabins().CabinesMap(), cabin)) *flag = available;
    if (available)
        SetCabineAvailable(cabin);
    else
        SetCabineUsed(cabin);
    // Comes after the flag and look are updated, so a queue that overrides this sees the cabin's
    // new state.
    CheckIfCustomerCanProceedToilet();
}

void CabinPurchasedState::OnToiletPaperDelivered(ItemController* spot) {
    auto* cabin = static_cast<ItemToiletController*>(spot);
    cabin->ITEM_FINISHED() -= {this, &CabinPurchasedState::OnToiletPaperDelivered};
    // The count has to be 0 before IsAvailable is asked below, or the refilled cabin would still
    // be judged by its old visits.
    cabin->SetVisitsCount(0);
    _gameManager->Model->SaveVisitsCount(cabin->ID, 0);
    // A refilled cabin is no longer a job, whoever brought the item.
    _gameManager->RemoveItem(cabin);
    const bool available = cabin->IsAvailable();
    if (bool* flag = FindCabineFlag(Cabins().CabinesMap(), cabin)) *flag = available;
    if (available)
        SetCabineAvailable(cabin);
    else
        SetCabineUsed(cabin);
    CheckIfCustomerCanProceedToilet();
}

void CabinPurchasedState::OnPlayerDoQuest(ItemController* spot) {
    // One report per refill; SetCabineUsed attaches the handler again for the next.
    // SetCabineAvailable drops it, so the player's report counts only when it comes before the
    // delivery reopens the cabin.
    spot->PLAYER_DO_QUEST() -= {this, &CabinPurchasedState::OnPlayerDoQuest};
    ReportPlayerRefill();
}

}  // namespace Game::Level
