/*
 * Brings a guest to a restaurant table, where it orders, waits and eats. The walk state takes the
 * table and on arrival passes it on with the restaurant's life token; the table state then seats
 * the guest, places the order and waits for ALL_FOOD_DELIVERED before it counts the stay down on
 * ONE_SECOND_TICK and walks the guest out. Where a check finds the token expired, the table is
 * left alone.
 */
#include "game/level/characters/guests/UnitWalkToRestaurantState.h"

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/TutorialCtl.h"

namespace Game::Level::Unit {

namespace {

// The first guest at a table in a world never reset: the camera shows him and the tutorial points
// at his table until the player serves it.
void StartRestaurantLesson(GameManager* gameManager, UnitController& unit,
                           ItemRestaurantTableController& table) {
    using Game::UI::TutorialCtl;
    const int step = static_cast<int>(Game::UI::TutorialSteps::TutRestaurant);
    if (!TutorialCtl::IsInstanceValid() || !gameManager || !gameManager->Model) return;
    auto* tutorial = TutorialCtl::Instance();
    if (tutorial->IsStepComplete(step) || tutorial->IsStepActive(step)) return;
    auto& model = *gameManager->Model;
    if (model.GetPrestigeResetTimes(model.Hotel) != 0) return;
    tutorial->SetTutorialPosition(step, table.GetPosition());
    tutorial->EnableTutorialAsync(step);
    // The tutorial step is already on here; without a camera or a body only the camera move is
    // left out.
    auto* camera = tutorial->CameraController();
    auto* view = unit.View();
    if (!camera || !view) return;
    camera->ForceGoToTarget(view->transform(), false);
    camera->ZoomIn(true, -2);
}

}  // namespace

UnitWalkToRestaurantState::UnitWalkToRestaurantState(RestaurantController* restaurant,
                                                     ItemRestaurantTableController* table)
    : UnitStationWalkState(table->CustomerPosition()),
      _restaurant(restaurant),
      _table(table),
      _alive(restaurant->LifeToken()) {}

void UnitWalkToRestaurantState::Initialize() {
    _restaurant->TakeTable(_table);
    UnitWalkState::Initialize();
}

void UnitWalkToRestaurantState::OnArrived() {
    if (_alive.expired()) return WalkOut();
    _unit->SwitchToState(std::make_unique<UnitInRestaurantTableState>(_table, _alive));
}

void UnitInRestaurantTableState::Initialize() {
    if (_alive.expired()) return WalkOut();
    _duration = _table->StayDuration;
    SetAgent(false);
    auto* v = _table->View();
    PlaceBody(v ? v->ActionPosition() : _table->CustomerPosition(), v ? v->UnitAngle() : 0);
    PlayAnimation(v ? v->UnitAnimationType() : AnimationType::Sit);
    // Subscribed before the order goes out, so food delivered within that call would not be
    // missed.
    _table->ALL_FOOD_DELIVERED() += {this, &UnitInRestaurantTableState::OnAllFoodDelivered};
    _table->FireUnitOrderFood();
    StartRestaurantLesson(_gameManager, *_unit, *_table);
}

// The tick is removed even if eating never began; the table's event is touched only while the
// table still exists.
void UnitInRestaurantTableState::Dispose() {
    _timer->ONE_SECOND_TICK() -= {this, &UnitInRestaurantTableState::OnSecondTick};
    if (!_alive.expired())
        _table->ALL_FOOD_DELIVERED() -= {this, &UnitInRestaurantTableState::OnAllFoodDelivered};
}

void UnitInRestaurantTableState::OnAllFoodDelivered(ItemController*) {
    _table->ALL_FOOD_DELIVERED() -= {this, &UnitInRestaurantTableState::OnAllFoodDelivered};
    _eating = true;
    PlayAnimation(AnimationType::Sit);
    _timer->ONE_SECOND_TICK() += {this, &UnitInRestaurantTableState::OnSecondTick};
}

void UnitInRestaurantTableState::OnSecondTick() {
    if (_alive.expired()) {
        _timer->ONE_SECOND_TICK() -= {this, &UnitInRestaurantTableState::OnSecondTick};
        return WalkOut();
    }
    // The stay runs from the delivery, not from sitting down, in whole seconds: 2.5 goes to 1.5,
    // 0.5 and -0.5, so it ends on the third tick.
    _duration -= 1;
    if (_duration > 0) return;
    _timer->ONE_SECOND_TICK() -= {this, &UnitInRestaurantTableState::OnSecondTick};
    _table->FireUnitLeftRestaurant();
    SetAgent(true);
    // Back from the seat to the spot the guest had walked to, so the walk out starts where the
    // walk in ended.
    PlaceBody(_table->CustomerPosition(), 0);
    WalkOut();
}

}  // namespace Game::Level::Unit
