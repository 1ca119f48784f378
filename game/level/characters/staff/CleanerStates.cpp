/*
 * Drives the cleaner's life as a chain of states. The first one only chooses between idle, for
 * sale and hidden; from idle, a used spot leads to walking, cleaning and the way home, which can
 * turn into the next job or end in idle again. A walk to another room may end in sleep instead,
 * until the player wakes him. States subscribe in Initialize and unsubscribe in Dispose, and a
 * search for work can switch state inside Initialize itself, so it comes last there.
 */
#include "game/level/characters/staff/CleanerStates.h"

#include "game/level/characters/PlayerController.h"
#include "game/level/characters/staff/StaffSleep.h"
#include "game/level/places/rooms/RoomController.h"
#include "kit/core/Log.h"

namespace Game::Level {

namespace {
Platform::NavMeshAgent* AgentOf(CleanerController& cleaner) {
    auto* unit = cleaner.UnitView();
    return unit ? unit->Agent() : nullptr;
}

void StopAgent(CleanerController& cleaner) {
    if (auto* agent = AgentOf(cleaner)) {
        agent->ResetPath();
        agent->SetEnabled(false);
    }
}
}  // namespace

// Asks the registry for a used spot of the view's target type in the cleaner's own area, passing
// on the spot to skip. True means the cleaner has already switched to walking there, so the caller
// must return without touching its state.
bool CleanerState::FindUsedItem(ItemController* skip) {
    auto* view = _cleaner->View();
    const ItemType type = view ? view->TargetItem() : ItemType::Clean;
    ItemController* found = _gameManager->FindUsedItemWithType(_cleaner->Model.Area, type, skip);
    if (!found) return false;
    _cleaner->SwitchToState(std::make_unique<CleanerWalkToItemState>(found));
    return true;
}

void CleanerState::ShowFigure(bool shown) {
    if (auto* unit = _cleaner->UnitView()) unit->gameObject()->SetActive(shown);
}

void CleanerState::ShowTrolley(bool shown) {
    if (auto* view = _cleaner->View())
        if (auto* trolley = view->ClearingTrolley()) trolley->SetActive(shown);
}

// Turns him to a yaw of 180 degrees and stops the agent but does not move him, so the sleep state
// can use it wherever he lies down.
void CleanerState::StandAtPost() {
    if (auto* unit = _cleaner->UnitView()) unit->transform()->SetEulerAngles({0, 180, 0});
    StopAgent(*_cleaner);
}

// Gives -1 for a spot no room holds, the same value PrevRoomCleaned has before a first job, so
// after cleaning such a spot the next walk cannot be cut short by sleep.
int CleanerState::RoomIndexOf(const ItemController* spot) const {
    for (auto* room : _gameManager->Rooms)
        if (room && room->HasItem(spot)) return room->Number;
    return -1;
}

// ---- start, hidden, for hire ----

void CleanerInitializeState::Initialize() {
    // A hired cleaner whose area is not bought matches neither of the first two cases and is
    // hidden, as is one that is not yet purchasable.
    const int progress = _gameManager->Model->LoadProgress();
    if (_cleaner->Model.IsPurchased && AreaBought())
        _cleaner->SwitchToState(std::make_unique<CleanerIdleState>());
    else if (!_cleaner->Model.IsPurchased && Purchasable(progress))
        _cleaner->SwitchToState(std::make_unique<CleanerReadyToPurchaseState>());
    else
        _cleaner->SwitchToState(std::make_unique<CleanerHiddenState>());
}

void CleanerHiddenState::Initialize() {
    ShowFigure(false);
    ShowTrolley(false);
    if (auto* hud = _cleaner->View() ? _cleaner->View()->HudView() : nullptr) hud->Show(false);
    _cleaner->Model.IsLocked = false;
    _gameManager->PROGRESS_CHANGED() += {this, &CleanerHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() += {this, &CleanerHiddenState::OnAreaPurchased};
}

void CleanerHiddenState::OnProgressChanged(int progress) {
    if (!Purchasable(progress)) return;
    // A cleaner hired before its area was (a save from another build) goes to work, not on sale.
    if (_cleaner->Model.IsPurchased)
        _cleaner->SwitchToState(std::make_unique<CleanerIdleState>());
    else
        _cleaner->SwitchToState(std::make_unique<CleanerReadyToPurchaseState>());
}

void CleanerHiddenState::OnAreaPurchased(AreaController* area) {
    if (area && area->Number == _cleaner->Model.Area) OnProgressChanged(_gameManager->Model->LoadProgress());
}

void CleanerHiddenState::Dispose() {
    _gameManager->PROGRESS_CHANGED() -= {this, &CleanerHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() -= {this, &CleanerHiddenState::OnAreaPurchased};
}

void CleanerReadyToPurchaseState::Initialize() {
    _cleaner->Model.IsLocked = true;
    ShowFigure(false);
    if (auto* offer = _cleaner->Offer()) offer->OpenPurchase();
}

void CleanerReadyToPurchaseState::Dispose() {
    if (auto* offer = _cleaner->Offer()) offer->ClosePurchase();
}

// ---- the working cycle ----

void CleanerUpdateState::Initialize() {
    if (auto* offer = _cleaner->Offer()) offer->OpenUpdate();
}

void CleanerUpdateState::Dispose() {
    if (auto* offer = _cleaner->Offer()) offer->CloseUpdate();
}

void CleanerIdleState::Initialize() {
    CleanerUpdateState::Initialize();
    _cleaner->Model.IsLocked = false;
    ShowFigure(true);
    ShowTrolley(true);
    StandAtPost();
    if (auto* unit = _cleaner->UnitView()) {
        unit->SetLayerWeight(0);
        unit->PlayIdleAnimation();
    }
    // Subscribed before the search, because the search may switch state at once and run Dispose; a
    // later subscription would outlive the state.
    _gameManager->ITEM_ADDED() += {this, &CleanerIdleState::OnItemAdded};
    FindUsedItem(nullptr);
}

void CleanerIdleState::Dispose() {
    _gameManager->ITEM_ADDED() -= {this, &CleanerIdleState::OnItemAdded};
    CleanerUpdateState::Dispose();
}

Platform::NavMeshAgent* CleanerWalkState::WalkAgent() const {
    return AgentOf(*_cleaner);
}

Platform::Transform* CleanerWalkState::SleepPosition() const {
    auto* view = _cleaner->View();
    return view ? view->SleepPosition() : nullptr;
}

void CleanerWalkState::BeginWalk() {
    ShowFigure(true);
    if (auto* unit = _cleaner->UnitView()) unit->Walk(0);
}

bool CleanerWalkState::WithinReach() const {
    auto* unit = _cleaner->UnitView();
    // With no figure to move, the walk counts as done at once.
    if (!unit) return true;
    const float threshold = _config ? _config->DefaultDistanceTarget : 0.2f;
    return Platform::Vector3::Distance(unit->transform()->position(), _endPosition) <= threshold;
}

// Moves straight toward the end at constant height. At speed 2 and a frame of 0.1 s the step is
// 0.2; with 5 left to go, the position shifts by 0.2 / 5 of the remaining vector. A step that
// would reach or pass the end lands on it, and at 1e-4 or less nothing moves, which avoids
// dividing by zero.
void CleanerWalkState::StepStraight(float deltaTime) {
    auto* unit = _cleaner->UnitView();
    if (!unit) return;
    auto* root = unit->transform();
    Platform::Vector3 at = root->position();
    Platform::Vector3 to = _endPosition - at;
    to.y = 0;
    const float dist = to.magnitude();
    const float step = _cleaner->GetSpeedBuffCheck() * deltaTime;
    if (dist > 1e-4f) {
        root->SetPosition(dist <= step ? Platform::Vector3{_endPosition.x, at.y, _endPosition.z}
                                       : at + to * (step / dist));
        root->LookAt(root->position() + to);
    }
}

void CleanerWalkState::OnWalkToSleepTick() {
    _cleaner->SwitchToState(std::make_unique<CleanerSleepState>());
}

void CleanerWalkToItemState::Initialize() {
    CleanerWalkState::Initialize();
    _item->ON_PLAYER_CLEANING_ITEM() += {this, &CleanerWalkToItemState::OnPlayerCleaning};
    // Moving on to another room he may doze off half-way; never on his first job after hiring or
    // waking, nor between spots of one room.
    const int room = RoomIndexOf(_item);
    // After room 3, a spot in room 3 does not ask about sleep and one in room 5 does; with -1 the
    // first test already fails. AllowStaffSleepHalfway is reached only when both room tests pass.
    if (_cleaner->PrevRoomCleaned >= 0 && _cleaner->PrevRoomCleaned != room &&
        StaffSleep::AllowStaffSleepHalfway(*_gameManager, false))
        StartWalkToSleepPos();
}

// The player has started on this spot, so the cleaner halts and looks for another. If one is
// found, this state is already replaced and Dispose has released the agent; otherwise he walks on
// to the same spot.
void CleanerWalkToItemState::OnPlayerCleaning(ItemController*) {
    auto* agent = AgentOf(*_cleaner);
    if (agent) agent->SetIsStopped(true);
    if (FindUsedItem(_item)) return;
    if (agent) agent->SetIsStopped(false);
}

void CleanerWalkToItemState::OnReachDistance() {
    _gameManager->RemoveItem(_item);
    _cleaner->SwitchToState(std::make_unique<CleanerCleaningState>(_item));
}

void CleanerWalkToItemState::Dispose() {
    _item->ON_PLAYER_CLEANING_ITEM() -= {this, &CleanerWalkToItemState::OnPlayerCleaning};
    // Releases a halt left by OnPlayerCleaning, which would otherwise hold up the next walk.
    if (auto* agent = AgentOf(*_cleaner)) agent->SetIsStopped(false);
    CleanerWalkState::Dispose();
}

void CleanerCleaningState::Initialize() {
    CleanerUpdateState::Initialize();
    StopAgent(*_cleaner);
    if (auto* unit = _cleaner->UnitView()) unit->Clean();
    _cleaner->PrevRoomCleaned = RoomIndexOf(_item);
    _timer->TICK() += {this, &CleanerCleaningState::OnTick};
}

void CleanerCleaningState::OnTick() {
    auto& model = _item->Model();
    // CleaningSpeed scales the time: a duration of 3 at speed 1.5 takes 2 seconds. Reaching
    // exactly zero counts as finished.
    model.Duration -= static_cast<float>(_timer->DeltaTime()) * _cleaner->Cleaner()->CleaningSpeed;
    model.SetChanged();
    if (model.Duration > 0) return;
    // The room hears of it first (it may switch itself to available), then the cleaner goes home.
    CleanerController* cleaner = _cleaner;
    _item->FireItemFinished();
    // Goes through the local pointer, because a listener of FireItemFinished may already have
    // replaced this state.
    cleaner->SwitchToState(std::make_unique<CleanerWalkHomeState>(cleaner->InitialPosition));
}

void CleanerCleaningState::Dispose() {
    _timer->TICK() -= {this, &CleanerCleaningState::OnTick};
    CleanerUpdateState::Dispose();
}

void CleanerWalkHomeState::Initialize() {
    CleanerWalkState::Initialize();
    if (_walkHome) return;
    _gameManager->ITEM_ADDED() += {this, &CleanerWalkHomeState::OnItemAdded};
    FindUsedItem(nullptr);
}

void CleanerWalkHomeState::OnReachDistance() {
    _cleaner->SwitchToState(std::make_unique<CleanerIdleState>());
}

void CleanerWalkHomeState::Dispose() {
    _gameManager->ITEM_ADDED() -= {this, &CleanerWalkHomeState::OnItemAdded};
    CleanerWalkState::Dispose();
}

// ---- asleep ----

void CleanerSleepState::Initialize() {
    CleanerUpdateState::Initialize();
    ShowFigure(true);
    ShowTrolley(true);
    StandAtPost();
    if (auto* unit = _cleaner->UnitView()) {
        unit->Sleep();
        unit->ShowSleepEffect(true);
    }
    auto* spot = _cleaner->ItemWakeUpStaff();
    // Beside him, wherever he lay down (his sleep position, or where an order found him asleep).
    const Platform::Vector3 at = _cleaner->GetPosition();
    spot->Position = at;
    if (auto* v = spot->View()) v->transform()->SetPosition({at.x, at.y + 0.03f, at.z});
    spot->ShowView(true);
    // Refilled for each sleep, as the last waking ran the duration down or set it to zero.
    spot->Model().Duration = spot->Model().DurationNominal = 2.0f;
    spot->Model().SetChanged();
    _gameManager->AddItem(spot);
    spot->ITEM_FINISHED_BY_PLAYER() += {this, &CleanerSleepState::OnSleepFulfill};
    _gameManager->ON_PLAYER_TRY_WAKE_ALL_STAFF() += {this, &CleanerSleepState::OnWakeUpImmediate};
    StaffSleep::RefreshWakeAllStaffButton();
    _armed = true;
    if (auto* unit = _cleaner->UnitView()) StaffSleep::ShowSleepLesson(unit->transform());
}

void CleanerSleepState::StopWakeSpot() {
    // WakeUp calls this and the switch then disposes the state, which calls it again; the flag
    // makes the second call do nothing.
    if (!_armed) return;
    _armed = false;
    auto* spot = _cleaner->ItemWakeUpStaff();
    spot->ITEM_FINISHED_BY_PLAYER() -= {this, &CleanerSleepState::OnSleepFulfill};
    _gameManager->ON_PLAYER_TRY_WAKE_ALL_STAFF() -= {this, &CleanerSleepState::OnWakeUpImmediate};
    StaffSleep::RefreshWakeAllStaffButton();
    spot->ShowView(false);
    // A spot left registered would send the player to wake nobody.
    _gameManager->RemoveItem(spot);
    if (auto* unit = _cleaner->UnitView()) unit->ShowSleepEffect(false);
}

void CleanerSleepState::WakeUp() {
    StopWakeSpot();
    // Cleared before the switch, because the walk home may search for a spot at once, and the walk
    // to it must not send him back to sleep.
    _cleaner->PrevRoomCleaned = -1;
    _cleaner->SwitchToState(std::make_unique<CleanerWalkHomeState>(_cleaner->InitialPosition));
}

void CleanerSleepState::OnSleepFulfill(ItemController*) {
    WakeUp();
    // Nothing after WakeUp may use a member, since the switch has replaced this state. The
    // argument tells a waking at his own spot (true) from waking all staff at once (false).
    StaffSleep::EndSleepLesson(true);
}

void CleanerSleepState::OnWakeUpImmediate() {
    auto* spot = _cleaner->ItemWakeUpStaff();
    spot->Model().Duration = spot->Model().DurationNominal = 0;
    spot->Model().SetChanged();
    WakeUp();
    StaffSleep::EndSleepLesson(false);
}

void CleanerSleepState::Dispose() {
    // Also covers leaving sleep without a waking, as when the controller is disposed.
    StopWakeSpot();
    CleanerUpdateState::Dispose();
}

}  // namespace Game::Level
