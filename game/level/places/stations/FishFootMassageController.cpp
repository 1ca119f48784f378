/*
 * Runs a foot massage station on two maps of flagged spots, the seats and the towel shelves. The
 * controller restores both from the save and answers which spot is free; the purchased state
 * reacts to events and moves the spots between free and used. A guest leaving pays and makes the
 * seat dirty, cleaning raises its flag again, and a towel delivery resets a shelf. Each of these
 * three handlers ends by trying to send the next guest in the queue. A flag has to change before
 * the save, the gauge or the queue check reads it.
 */
#include "game/level/places/stations/FishFootMassageController.h"

#include <algorithm>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/GameView.h"
#include "game/hud/TutorialSteps.h"
#include "game/level/characters/guests/UnitWalkToTowelSate.h"
#include "game/level/places/cash/CashPileController.h"
#include "game/level/places/entities/PlaceCamera.h"

namespace Game::Level {

namespace {
std::unique_ptr<EntityModel> MakeModel(const Game::Config::FishFootMassageConfig& config,
                                       Injection::Context& parent) {
    auto& saved = *parent.Get<GameManager>().Model;
    const std::string id = StationId(saved.Hotel, Orl::EntityType::FishFootMassage, config.Number);
    auto model = std::make_unique<FishFootMassageModel>(id, std::max(0, saved.LoadPlaceLvl(id)),
                                                        Orl::EntityType::FishFootMassage, config,
                                                        saved.LoadPlaceVisualIndex(id));
    model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    // Bought with its toilet namesake, as saunas are.
    if (!model->IsPurchased &&
        saved.LoadPlaceIsPurchased(StationId(saved.Hotel, Orl::EntityType::WC, config.Number))) {
        // Written to the save as well, so the next load finds the place bought by its own id
        // without looking at the toilet.
        model->IsPurchased = true;
        saved.SavePlaceIsPurchased(id);
    }
    model->Cash = saved.LoadPlaceCash(id);
    return model;
}
}  // namespace

FishFootMassageController::FishFootMassageController(FishFootMassageView* view,
                                                     const Game::Config::FishFootMassageConfig& config,
                                                     Injection::Context& parent, int seatsWithoutView,
                                                     int towelsWithoutView)
    : StationController(MakeModel(config, parent), view, parent), _view(view) {
    _model = static_cast<FishFootMassageModel*>(&Model);
    Number = config.Number;
    auto& saved = *_gameManager->Model;
    auto* gameConfig = parent.TryGet<Game::Config::GameConfig>();
    const float radius = gameConfig ? gameConfig->ToiletItemRadius : 0.5f;
    // Seats are saved as indices, not ids, so their order must stay the same between sessions.
    const std::vector<int> usedSeats = saved.LoadUsedSeatFootMassage(Model.ID);
    auto make = [&](ItemToiletCabineView* v, ItemType type, int index) {
        auto spot = std::make_unique<ItemToiletController>(
            v ? v->transform() : nullptr, radius, type, v,
            Model.ID + ItemTypeName(type) + std::to_string(index), Model.Area);
        spot->EntityType = Orl::EntityType::FishFootMassage;
        spot->Owner = &Model;
        return spot;
    };
    auto addSeat = [&](ItemToiletCabineView* v, ItemType type, int i) {
        auto seat = make(v, type, i);
        seat->StayDuration = _model->StayDuration;
        if (!v) seat->Position = Platform::Vector3{static_cast<float>(i), 0, 2};
        // With usedSeats holding only 1, three seats get the flags true, false, true. A saved
        // index past the last seat matches nothing and is ignored.
        const bool free = std::find(usedSeats.begin(), usedSeats.end(), i) == usedSeats.end();
        _cabinesMap.emplace_back(seat.get(), free);
        _seats.push_back(std::move(seat));
    };
    auto addTowel = [&](ItemToiletCabineView* v, ItemType type, int i) {
        auto towel = make(v, type, i);
        towel->VisitsCountMax = gameConfig ? gameConfig->FishFootMassageVisitsCountMax : 0;
        towel->SetVisitsCount(saved.LoadFootMassageVisitsCount(towel->ID));
        towel->InventoryType = v ? v->TargetInventory() : Game::Config::InventoryType::Towel;
        towel->StayDuration = gameConfig ? gameConfig->ToiletPaperFlyTime : 0.3f;
        if (!v) towel->Position = Platform::Vector3{static_cast<float>(i), 0, 0};
        // Unlike a seat, a shelf has no saved flag: it comes from IsAvailable, asked once the
        // visit limit and the saved count are set.
        _itemTowelControllersMap.emplace_back(towel.get(), towel->IsAvailable());
        _towelSpots.push_back(std::move(towel));
    };
    if (view) {
        int i = 0;
        for (auto& h : view->SeatItems())
            if (auto* v = h.Get()) addSeat(v, v->Type(), i++);
        // Shelves count from 0 again. In both loops a null handle uses up no index, so the numbers
        // have no gaps.
        i = 0;
        for (auto& h : view->TowelItems())
            if (auto* v = h.Get()) addTowel(v, v->Type(), i++);
    } else {
        for (int i = 0; i < seatsWithoutView; ++i) addSeat(nullptr, ItemType::FishFootMassageClean, i);
        for (int i = 0; i < towelsWithoutView; ++i) addTowel(nullptr, ItemType::DropInventoryTowel, i);
    }
    MakeSpots(gameConfig ? gameConfig->BuyUpdateRadius : 1.0f, gameConfig ? gameConfig->CashPileRadius : 1.0f,
              view ? view->ItemCashPileView() : nullptr);
    MakeLine(view ? view->Line() : nullptr);
    InstallSelf(this);
}

// Returns a shelf, not a seat, and checks the seats first so that a guest is not sent for a towel
// while there is nowhere to sit. With seats false, true and shelves false, true it gives the
// second shelf; with all seats false it gives none, however many shelves are stocked.
ItemToiletController* FishFootMassageController::GetAvailableCabine() const {
    const bool seatFree =
        std::any_of(_cabinesMap.begin(), _cabinesMap.end(), [](auto& e) { return e.second; });
    if (!seatFree) return nullptr;
    for (auto& [towel, flag] : _itemTowelControllersMap)
        if (flag) return towel;
    return nullptr;
}

ItemToiletController* FishFootMassageController::GetAvailableSeat() const {
    std::vector<ItemToiletController*> free;
    for (auto& [seat, flag] : _cabinesMap)
        if (flag) free.push_back(seat);
    if (free.empty()) return nullptr;
    // Valid as an index only if the upper bound is left out: three free seats need 0, 1 or 2. The
    // empty list has been turned away above.
    return free[_gameManager->RandomRange(0, static_cast<int>(free.size()))];
}

// The inverse of the constructor's lookup: flags true, false, false give 1 and 2, and loading that
// list brings the same flags back.
std::vector<int> FishFootMassageController::GetUsedCabineIndex() const {
    std::vector<int> used;
    for (std::size_t i = 0; i < _cabinesMap.size(); ++i)
        if (!_cabinesMap[i].second) used.push_back(static_cast<int>(i));
    return used;
}

int FishFootMassageController::GetCountAvailableTowel() const {
    return static_cast<int>(std::count_if(_itemTowelControllersMap.begin(), _itemTowelControllersMap.end(),
                                          [](auto& e) { return e.second; }));
}

// Counts shelves, not single towels, so the gauge moves only when a shelf's flag changes. Call it
// after the flag has been set.
void FishFootMassageController::ChangeModel() {
    if (auto* v = View())
        v->OnModelChanged(GetCountAvailableTowel(), static_cast<int>(_itemTowelControllersMap.size()));
}

void FishFootMassageController::Initialize() {
    SwitchToState(std::make_unique<FishFootMassageInitializeState>());
}

std::string FishFootMassageController::UnlockEntityText() const {
    return "fishmassage_" + std::to_string(Number) + "_area_" + std::to_string(Model.Area);
}

void FishFootMassageController::SwitchToPurchasedState() {
    SwitchToState(std::make_unique<FishFootMassagePurchasedState>());
}

int FishFootMassageController::UnlockTutorialStep() const {
    return static_cast<int>(Game::UI::TutorialSteps::TutMassage);
}

void FishFootMassageController::ShowOnUnlock(bool stepComplete, Platform::Transform* stepObject,
                                             const Game::UI::GameView* from) {
    if (stepComplete) return StationController::ShowOnUnlock(true, stepObject, from);
    auto* meshes = PlaceView() ? PlaceView()->MeshesHolder() : nullptr;
    PlaceCamera::SetForceSpeed(kUnlockForceSpeed, from);
    PlaceCamera::ForceTo(meshes ? meshes->transform() : Transform(), false, from);
    PlaceCamera::ZoomIn(false, -10.0f, from);
    PlaceCamera::Show(stepObject, 0, false, from);
    PlaceCamera::Leave(PlaceView(), from);
    // The later zooms keep their own clock; they end with the place like its other timed steps.
    Platform::Handle<const Game::UI::GameView> view(from);
    // Kept apart from the handle because an empty handle alone cannot tell a caller that passed no
    // view from a view since destroyed. The first still gets its zooms, the second drops them.
    const bool hadView = from != nullptr;
    Delays.After(kSecondZoomDelay, [view, hadView] {
        if (hadView && !view.Get()) return;
        PlaceCamera::ZoomIn(false, -2.0f, view.Get());
    });
    // Both delays start now, so this one adds the two up: it runs at 1.5 + 1.0 = 2.5, which is 1.0
    // after the second zoom.
    Delays.After(kSecondZoomDelay + kThirdZoomDelay, [view, hadView] {
        if (hadView && !view.Get()) return;
        PlaceCamera::ZoomIn(true, -2.0f, view.Get());
    });
}

void FishFootMassageController::OnUnlocked() {
    if (auto* v = View()) v->PlayToiletSparkle();
    if (auto* fx = View() ? View()->SaunaFeedback() : nullptr) fx->Play();
}

// ---- bought ----

void FishFootMassagePurchasedState::Initialize() {
    if (auto* v = _station->PlaceView()) v->HideWallsHiddenState();
    _station->ShowMeshes(true);
    _station->ShowHud(false);
    // The restored flags decide the start: a false seat goes straight to cleaning, even if a guest
    // was sitting there when it was saved, as the save does not tell the two apart.
    for (auto& [seat, flag] : Owner().CabinesMap()) {
        if (flag)
            SetCabineAvailable(seat);
        else
            SetCabineUsed(seat);
    }
    for (auto& [towel, flag] : Owner().TowelControllerDictionary()) {
        if (flag)
            SetTowelAvailable(towel);
        else
            SetTowelUsed(towel);
    }
    // Called once by hand, since the event only reports later changes and the walls must fit the
    // current level now.
    OnLvlChanged(WorldLvl());
    _gameManager->LEVEL_CHANGED() += {this, &FishFootMassagePurchasedState::OnLvlChanged};
    ShowSupplyPickUps(Game::Config::InventoryType::Towel);
}

// Takes the handlers off every spot, whether or not they are attached at this moment, because
// which ones are depends on the spot's state. One left behind would call into a state that is
// gone.
void FishFootMassagePurchasedState::Dispose() {
    _gameManager->LEVEL_CHANGED() -= {this, &FishFootMassagePurchasedState::OnLvlChanged};
    StopShowingSupplyPickUps();
    for (auto& [seat, flag] : Owner().CabinesMap()) {
        seat->UNIT_LEFT_TOILET_CABINE() -= {this, &FishFootMassagePurchasedState::OnUnitLeftToiletCabine};
        seat->ITEM_FINISHED() -= {this, &FishFootMassagePurchasedState::OnItemFinished};
        seat->ITEM_FINISHED_BY_PLAYER() -= {this, &FishFootMassagePurchasedState::OnItemFinishedByPlayer};
    }
    for (auto& [towel, flag] : Owner().TowelControllerDictionary()) {
        towel->PLAYER_DO_QUEST() -= {this, &FishFootMassagePurchasedState::OnPlayerDoQuest};
        towel->ITEM_FINISHED() -= {this, &FishFootMassagePurchasedState::OnToiletPaperDelivered};
    }
}

void FishFootMassagePurchasedState::OnLvlChanged(int level) {
    _station->UpdateWalls(true, level);
}

void FishFootMassagePurchasedState::SetCabineAvailable(ItemToiletController* seat) {
    if (auto* v = seat->View()) v->SetVisual(true, Owner().Massage()->VisualIndex);
    // Removing before adding keeps a single subscription however often this is called; two could
    // charge the same guest twice.
    seat->UNIT_LEFT_TOILET_CABINE() -= {this, &FishFootMassagePurchasedState::OnUnitLeftToiletCabine};
    seat->UNIT_LEFT_TOILET_CABINE() += {this, &FishFootMassagePurchasedState::OnUnitLeftToiletCabine};
}

// Starts the cleaning and leaves the flag alone, which has to be false already. Duration and
// DurationNominal start equal, at CleaningTime, and are set before AddItem hands the seat to the
// manager.
void FishFootMassagePurchasedState::SetCabineUsed(ItemToiletController* seat) {
    if (auto* v = seat->View()) v->SetVisual(false, Owner().Massage()->VisualIndex);
    seat->Model().Duration = seat->Model().DurationNominal = Owner().Massage()->CleaningTime;
    seat->Model().SetChanged();
    _gameManager->AddItem(seat);
    seat->ITEM_FINISHED() -= {this, &FishFootMassagePurchasedState::OnItemFinished};
    seat->ITEM_FINISHED() += {this, &FishFootMassagePurchasedState::OnItemFinished};
    seat->ITEM_FINISHED_BY_PLAYER() -= {this, &FishFootMassagePurchasedState::OnItemFinishedByPlayer};
    seat->ITEM_FINISHED_BY_PLAYER() += {this, &FishFootMassagePurchasedState::OnItemFinishedByPlayer};
}

// The seat stays unavailable here; OnItemFinished is what frees it. So the queue check at the end
// can send a guest only if another seat is free.
void FishFootMassagePurchasedState::OnUnitLeftToiletCabine(ItemController* spot) {
    auto* seat = static_cast<ItemToiletController*>(spot);
    seat->UNIT_LEFT_TOILET_CABINE() -= {this, &FishFootMassagePurchasedState::OnUnitLeftToiletCabine};
    auto& model = *Owner().Massage();
    model.SpawnPosition = seat->GetPosition();
    _station->PayFee(model, model.StayFee);
    SetCabineUsed(seat);
    CheckIfCustomerCanProceedToilet();
}

void FishFootMassagePurchasedState::OnItemFinished(ItemController* spot) {
    auto* seat = static_cast<ItemToiletController*>(spot);
    // Both finished events may come for one cleaning: the first one removes both handlers.
    seat->ITEM_FINISHED() -= {this, &FishFootMassagePurchasedState::OnItemFinished};
    seat->ITEM_FINISHED_BY_PLAYER() -= {this, &FishFootMassagePurchasedState::OnItemFinishedByPlayer};
    seat->Model().Duration = -1;
    seat->Model().SetChanged();
    _gameManager->RemoveItem(seat);
    // Raised before the save below, since GetUsedCabineIndex reads the flags: cleaning seat 1
    // while seat 2 is dirty must save 2 alone.
    if (bool* flag = FindCabineFlag(Owner().CabinesMap(), seat)) *flag = true;
    _gameManager->Model->SaveUsedSeatFootMassage(Owner().Model.ID, Owner().GetUsedCabineIndex());
    SetCabineAvailable(seat);
    CheckIfCustomerCanProceedToilet();
}

void FishFootMassagePurchasedState::SetTowelAvailable(ItemToiletController* towel) {
    if (auto* v = towel->View()) v->SetVisual(true, Owner().Massage()->VisualIndex);
    towel->PLAYER_DO_QUEST() -= {this, &FishFootMassagePurchasedState::OnPlayerDoQuest};
    Owner().ChangeModel();
}

void FishFootMassagePurchasedState::SetTowelUsed(ItemToiletController* towel) {
    if (auto* v = towel->View()) v->SetVisual(false, Owner().Massage()->VisualIndex);
    towel->Model().Duration = towel->Model().DurationNominal = Owner().Massage()->CleaningTime;
    towel->Model().SetChanged();
    _gameManager->AddItem(towel);
    towel->ITEM_FINISHED() -= {this, &FishFootMassagePurchasedState::OnToiletPaperDelivered};
    towel->ITEM_FINISHED() += {this, &FishFootMassagePurchasedState::OnToiletPaperDelivered};
    towel->PLAYER_DO_QUEST() -= {this, &FishFootMassagePurchasedState::OnPlayerDoQuest};
    towel->PLAYER_DO_QUEST() += {this, &FishFootMassagePurchasedState::OnPlayerDoQuest};
    Owner().ChangeModel();
}

void FishFootMassagePurchasedState::OnToiletPaperDelivered(ItemController* spot) {
    auto* towel = static_cast<ItemToiletController*>(spot);
    towel->ITEM_FINISHED() -= {this, &FishFootMassagePurchasedState::OnToiletPaperDelivered};
    // The count goes to 0 before IsAvailable is asked, and the flag is written before
    // SetTowelAvailable, whose ChangeModel counts the flags for the gauge. In another order the
    // gauge would still show this shelf as empty.
    towel->SetVisitsCount(0);
    _gameManager->Model->SaveVisitsCount(towel->ID, 0);
    _gameManager->RemoveItem(towel);
    if (bool* flag = FindCabineFlag(Owner().TowelControllerDictionary(), towel)) *flag = towel->IsAvailable();
    SetTowelAvailable(towel);
    CheckIfCustomerCanProceedToilet();
}

// Fires once per refill: the handler takes itself off, and only SetTowelUsed puts it back.
void FishFootMassagePurchasedState::OnPlayerDoQuest(ItemController* spot) {
    spot->PLAYER_DO_QUEST() -= {this, &FishFootMassagePurchasedState::OnPlayerDoQuest};
    _gameManager->FirePlayerRefillTowel(&Owner());
}

// Sends at most one guest per call, so it has to run after each event that may free a seat or
// stock a shelf. GetAvailableCabine already covers the seats: getting a towel shelf from it means
// a seat is free too.
void FishFootMassagePurchasedState::CheckIfCustomerCanProceedToilet() {
    auto& massage = Owner();
    Unit::UnitController* guest = massage.Line().GetFirstCustomer();
    ItemToiletController* towel = massage.GetAvailableCabine();
    if (!guest || !towel) return;
    guest->SwitchToState(std::make_unique<Unit::UnitWalkToTowelSate>(&massage, towel));
    massage.Line().RearrangeCustomersLine();
}

void FishFootMassageController::CollectCashPiles(std::vector<CashPileBinding>& out) {
    if (auto* view = View(); view && _model)
        out.push_back({view->CashPileView(), _itemCashPile.get(), _model});
}

}  // namespace Game::Level
