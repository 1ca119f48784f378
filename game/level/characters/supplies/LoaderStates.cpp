#include "game/level/characters/supplies/LoaderStates.h"

#include <cmath>

#include "game/level/characters/staff/StaffSleep.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

using Platform::Vector3;

namespace {
Platform::NavMeshAgent* AgentOf(LoaderController& loader) {
    auto* unit = loader.UnitView();
    return unit ? unit->Agent() : nullptr;
}
}  // namespace

bool LoaderStateBase::Purchasable(int progress) const {
    return EntityUpdatableController::IsPurchasable(_gameManager->IsAreaUnlocked(_loader->Model.Area),
                                                    progress, _loader->Model.TargetPurchaseValue);
}

void LoaderStateBase::StandStill() {
    _loader->ShowFigure(true);
    if (auto* view = _loader->View()) view->Mover()->SetEulerAngles({0, 180, 0});
    if (auto* agent = AgentOf(*_loader)) {
        agent->ResetPath();
        agent->SetEnabled(false);
    }
    if (auto* unit = _loader->UnitView()) {
        unit->SetLayerWeight(_loader->Inventories);
        unit->PlayIdleAnimation();
    }
}

// ---- start, hidden, for hire ----

void LoaderInitializeState::Initialize() {
    if (_loader->Model.IsPurchased && _gameManager->IsAreaUnlocked(_loader->Model.Area)) {
        _loader->Idle();
        _loader->FireStaffPurchased();
    } else if (!_loader->Model.IsPurchased && Purchasable(_gameManager->Model->LoadProgress())) {
        _loader->ReadyToPurchase();
    } else {
        _loader->Hidden();
    }
}

void LoaderHiddenState::Initialize() {
    if (auto* view = _loader->View()) {
        view->gameObject()->SetActive(false);
        if (auto* hud = view->HudView()) hud->Show(false);
    }
    _gameManager->PROGRESS_CHANGED() += {this, &LoaderHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() += {this, &LoaderHiddenState::OnAreaPurchased};
    _subscribed = true;
}

void LoaderHiddenState::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    _gameManager->PROGRESS_CHANGED() -= {this, &LoaderHiddenState::OnProgressChanged};
    _gameManager->AREA_PURCHASED() -= {this, &LoaderHiddenState::OnAreaPurchased};
}

void LoaderHiddenState::OnProgressChanged(int progress) {
    if (!Purchasable(progress)) return;
    // One hired before his area was bought (a save from another build) goes to work, not on sale.
    if (_loader->Model.IsPurchased) {
        _loader->Idle();
        _loader->FireStaffPurchased();
    } else {
        _loader->ReadyToPurchase();
    }
}

void LoaderHiddenState::OnAreaPurchased(AreaController* area) {
    if (area && area->Number == _loader->Model.Area) OnProgressChanged(_gameManager->Model->LoadProgress());
}

void LoaderReadyToPurchaseState::Initialize() {
    // The character waits out of sight; only his buy spot (and its HUD) shows.
    _loader->ShowFigure(false);
    if (auto* offer = _loader->Offer()) offer->OpenPurchase();
}

void LoaderReadyToPurchaseState::Dispose() {
    if (auto* offer = _loader->Offer()) offer->ClosePurchase();
}

// ---- working ----

void LoaderUpdateState::Initialize() {
    if (auto* offer = _loader->Offer()) offer->OpenUpdate();
}

void LoaderUpdateState::Dispose() {
    if (auto* offer = _loader->Offer()) offer->CloseUpdate();
}

void LoaderIdleState::Initialize() {
    LoaderUpdateState::Initialize();
    StandStill();
}

void LoaderArrivedToUtilityState::Initialize() {
    StandStill();
    _loader->FireStaffArrivedToUtility();
}

float LoaderWalkState::ReachDistance() const {
    return _gameManager->Config().DefaultDistanceTarget;
}

float LoaderWalkToTableState::ReachDistance() const {
    return _gameManager->Config().TableItemRadius;
}

Platform::NavMeshAgent* LoaderWalkState::WalkAgent() const {
    return AgentOf(*_loader);
}

Platform::Transform* LoaderWalkState::SleepPosition() const {
    auto* view = _loader->View();
    return view ? view->SleepPosition() : nullptr;
}

void LoaderWalkState::BeginWalk() {
    _loader->ShowFigure(true);
    if (auto* unit = _loader->UnitView()) {
        if (_loader->Inventories > 0)
            unit->Walk(_loader->Inventories);
        else
            unit->Walk(0);
    }
}

void LoaderWalkState::Initialize() {
    StaffWalkState::Initialize();
    // Ordered on while asleep: back to sleep where he stands, the order kept for when he wakes.
    if (_loader->IsSleeping) LoaderSleep();
}

bool LoaderWalkState::AllowStaffSleepHalfway() {
    return StaffSleep::AllowStaffSleepHalfway(*_gameManager, true);
}

void LoaderWalkState::CheckSleepHalfway() {
    // The draw comes first, so it is spent whether or not this walk may end in sleep.
    if (AllowStaffSleepHalfway() && _fallAsleep) StartWalkToSleepPos();
}

bool LoaderWalkState::WithinReach() const {
    const float reach = _toSleep ? _gameManager->Config().DefaultDistanceTarget : ReachDistance();
    return Vector3::Distance(_loader->GetPosition(), _endPosition) <= reach;
}

void LoaderWalkState::StepStraight(float deltaTime) {
    Vector3 p = _loader->GetPosition();
    Vector3 to = _endPosition - p;
    to.y = 0;
    const float distance = to.magnitude();
    if (distance > 1e-4f) {
        const float step = _loader->GetSpeedBuffCheck() * deltaTime;
        const Vector3 dir = to * (1.0f / distance);
        p = p + dir * std::min(step, distance);
        _loader->SetPosition(p);
        if (auto* view = _loader->View())
            view->Mover()->SetEulerAngles({0, std::atan2(dir.x, dir.z) * 57.29578f, 0});
    }
}

void LoaderWalkToItemState::LoaderSleep() {
    LoaderController* loader = _loader;
    const Vector3 to = _ordered;
    loader->Sleep([loader, to] { loader->WalkToItem(to, false); });
}

void LoaderWalkToTableState::LoaderSleep() {
    LoaderController* loader = _loader;
    const Vector3 to = _ordered;
    loader->Sleep([loader, to] { loader->WalkToTable(to, false); });
}

void LoaderWalkToUtilityState::Initialize() {
    LoaderWalkState::Initialize();
    if (_loader->CurrentState() != this) return;
    CheckSleepHalfway();
}

void LoaderWalkToUtilityState::LoaderSleep() {
    LoaderController* loader = _loader;
    // Woken, he goes on to where he was sent, not to where he lay down.
    const Vector3 to = _ordered;
    loader->Sleep([loader, to] { loader->WalkToUtility(to, false); });
}

void LoaderWalkHomeState::Initialize() {
    LoaderWalkState::Initialize();
    if (_loader->CurrentState() != this) return;
    CheckSleepHalfway();
}

void LoaderWalkHomeState::LoaderSleep() {
    LoaderController* loader = _loader;
    loader->Sleep([loader] { loader->WalkHome(false); });
}

// ---- asleep ----

void LoaderSleepState::Initialize() {
    LoaderUpdateState::Initialize();
    StandStill();
    _loader->Model.IsLocked = false;
    if (auto* unit = _loader->UnitView()) {
        unit->Sleep();
        unit->ShowSleepEffect(true);
    }
    auto* spot = _loader->ItemWakeUpStaff();
    // Beside him, wherever he lay down (his sleep position, or where an order found him asleep).
    const Platform::Vector3 at = _loader->GetPosition();
    spot->Position = at;
    if (auto* v = spot->View()) v->transform()->SetPosition({at.x, at.y + 0.03f, at.z});
    spot->ShowView(true);
    spot->Model().Duration = spot->Model().DurationNominal = 2.0f;
    spot->Model().SetChanged();
    _gameManager->AddItem(spot);
    spot->ITEM_FINISHED_BY_PLAYER() += {this, &LoaderSleepState::OnSleepFulfill};
    _gameManager->ON_PLAYER_TRY_WAKE_ALL_STAFF() += {this, &LoaderSleepState::OnWakeUpImmediate};
    StaffSleep::RefreshWakeAllStaffButton();
    _armed = true;
    _loader->IsSleeping = true;
}

void LoaderSleepState::StopWakeSpot() {
    if (!_armed) return;
    _armed = false;
    auto* spot = _loader->ItemWakeUpStaff();
    spot->ITEM_FINISHED_BY_PLAYER() -= {this, &LoaderSleepState::OnSleepFulfill};
    _gameManager->ON_PLAYER_TRY_WAKE_ALL_STAFF() -= {this, &LoaderSleepState::OnWakeUpImmediate};
    StaffSleep::RefreshWakeAllStaffButton();
    spot->ShowView(false);
    _gameManager->RemoveItem(spot);
    if (auto* unit = _loader->UnitView()) unit->ShowSleepEffect(false);
}

void LoaderSleepState::WakeUp() {
    StopWakeSpot();
    _loader->IsSleeping = false;
    // The callback gives the next order, which replaces this state: keep it alive through the call.
    auto resume = std::move(_onWokenUp);
    if (resume) resume();
}

void LoaderSleepState::OnSleepFulfill(ItemController*) {
    // Woken by the player: that is the staff-sleep lesson learnt, whoever slept.
    StaffSleep::EndSleepLesson(true);
    WakeUp();
}

void LoaderSleepState::OnWakeUpImmediate() {
    auto* spot = _loader->ItemWakeUpStaff();
    spot->Model().Duration = spot->Model().DurationNominal = 0;
    spot->Model().SetChanged();
    WakeUp();
}

void LoaderSleepState::Dispose() {
    // Replaced by a new order while asleep: that order's walk puts him back to sleep and arms the
    // spot again for itself, so this state's handlers must not wake him into the old order too.
    StopWakeSpot();
    LoaderUpdateState::Dispose();
}

}  // namespace Game::Level
