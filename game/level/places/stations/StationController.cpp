/*
 * Carries the part of a service station that does not depend on its kind: setup, teardown, the
 * looks of its scene and the fees guests pay. The constructor prepares the child context; the
 * concrete station then builds its spots and line and installs itself last. The looks are changed
 * through a view handle that may be empty, and those calls then do nothing.
 */
#include "game/level/places/stations/StationController.h"

#include <limits>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/level/places/entities/PlaceCamera.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

std::string StationId(int world, Orl::EntityType type, int number) {
    return Game::Domain::GameModel::GenerateEntityID(world, type, number);
}

StationController::StationController(std::unique_ptr<EntityModel> model, PlaceWithWallsView* view,
                                     Injection::Context& parent)
    : EntityController(std::move(model)), _placeView(view) {
    _gameManager = &parent.Get<GameManager>();
    if (view) {
        CameraAngleSign = view->CameraAngleSign();
        view->gameObject()->SetName(Model.ID);
    }
    // A child of the level's context: what InstallSelf adds stays with this station, while lookups
    // of shared services reach the parent.
    _context = std::make_unique<Injection::Context>(&parent);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
}

StationController::~StationController() {
    StationController::Dispose();
}

void StationController::Dispose() {
    if (_disposed) return;
    // Set first, so SwitchToState refuses any state requested while the rest is torn down, and the
    // destructor's second call does nothing.
    _disposed = true;
    _alive.reset();
    // The purchase's timed steps die with the place: a level left during them never runs them.
    Delays.KillAll();
    // Ended by hand because the state machine is declared before the spots and would otherwise be
    // destroyed after them, while the for-sale state still has handlers to take off its spot.
    _stateManager.Dispose();
}

void StationController::ShowOnUnlock(bool stepComplete, Platform::Transform* stepObject,
                                     const Game::UI::GameView* from) {
    Platform::Transform* place = Transform();
    if (stepComplete) {
        PlaceCamera::Show(place, 0, false, from);
    } else {
        PlaceCamera::ForceTo(place, true, from);
        PlaceCamera::Show(stepObject, 0, false, from);
    }
    PlaceCamera::ZoomIn(true, -2.0f, from);
    // Off the compass list whichever way the tutorial stands: a bought place left there would be
    // offered by the compass for ever.
    PlaceCamera::Leave(PlaceView(), from);
}

void StationController::MakeSpots(float buyRadius, float cashRadius, ItemView* cashView) {
    auto* view = _placeView.Get();
    ItemView* buyView = view ? view->ItemBuyUpdateView() : nullptr;
    _itemBuyUpdate = std::make_unique<ItemController>(buyView ? buyView->transform() : nullptr, buyRadius,
                                                      ItemType::BuyUpdate);
    _itemBuyUpdate->Area = Model.Area;
    _itemBuyUpdate->EntityType = Model.Type;
    // Without a spot view the place's position is copied once; later moves of the place do not
    // carry the spot along.
    if (!buyView) _itemBuyUpdate->Position = GetPosition();
    _itemCashPile = std::make_unique<ItemController>(cashView ? cashView->transform() : nullptr, cashRadius,
                                                     ItemType::CashPile);
    _itemCashPile->Area = Model.Area;
    _itemCashPile->EntityType = Model.Type;
    if (!cashView) _itemCashPile->Position = GetPosition();
}

void StationController::MakeLine(RouteView* route) {
    // Without a route the empty line from the member's initializer stays, so Line() has an object
    // to return.
    if (route) _line = std::make_unique<LineController>(route->Points());
}

void StationController::PayFee(EntityModel& model, int64_t fee) {
    const int64_t before = model.Cash;
    AddFee(model, fee, *_gameManager->Model);
    // Counts what the cash really grew by, not the fee: with room for 30 left under the limit, a
    // fee of 50 adds 30.
    _feesPaid += static_cast<int64_t>(model.Cash) - before;
}

Platform::Transform* StationController::Transform() const {
    auto* v = _placeView.Get();
    return v ? v->transform() : nullptr;
}

Platform::Vector3 StationController::GetPosition() const {
    if (auto* t = Transform()) return t->position();
    return Position;
}

void StationController::ShowMeshes(bool shown) {
    auto* v = _placeView.Get();
    if (v && v->MeshesHolder()) v->MeshesHolder()->SetActive(shown);
}

void StationController::ShowHud(bool shown) {
    auto* v = _placeView.Get();
    if (!v) return;
    if (v->HudView()) v->HudView()->Show(shown);
    if (auto* spot = v->ItemBuyUpdateView(); spot && spot->gameObject()->activeSelf() != shown)
        spot->gameObject()->SetActive(shown);
}

void StationController::HideWalls() {
    auto* v = _placeView.Get();
    if (!v) return;
    v->HideWallsHiddenState();
    v->HideWallsPurchasedState();
    if (v->OutsideWalls()) v->OutsideWalls()->HideAllMeshes();
}

void StationController::UpdateWalls(bool purchasedLook, int worldLvl) {
    auto* v = _placeView.Get();
    if (!v) return;
    // The two looks exclude each other, so each branch hides the other's walls; the outside walls
    // show only in the bought look.
    if (purchasedLook) {
        v->HideWallsHiddenState();
        v->UpdateWallsPurchasedState(worldLvl);
        if (v->OutsideWalls()) v->OutsideWalls()->MeshesVisibilityLvl(worldLvl);
    } else {
        v->HideWallsPurchasedState();
        if (v->OutsideWalls()) v->OutsideWalls()->HideAllMeshes();
        v->UpdateWallsHiddenState(worldLvl);
    }
}

void StationController::AddFee(EntityModel& model, int64_t fee, Game::Domain::GameModel& saved) {
    model.Cash = Game::Domain::GameModel::SaturatingAdd(model.Cash, fee);
    model.SetChanged();
    // Writes the whole new sum, not the fee, so the saved cash matches the model after each
    // payment.
    saved.SavePlaceCash(model.ID, model.Cash);
}

}  // namespace Game::Level
