/*
 * Builds a room from its saved progress and its view, then runs it as a state machine. The
 * constructor restores level, purchase, owed price and cash and makes the spots for player and
 * guests; Initialize enters the first state. GuestArrived turns an available room into an occupied
 * one, GuestLeft hands the departure to the occupied state, and SetRoomClean returns a used room
 * to available. The items' Duration is the shared measure of cleaning left. Where the view or one
 * of its markers is missing, positions fall back to offsets from the room. Dispose ends the
 * subscription, the states and the delays.
 */
#include "game/level/places/rooms/RoomController.h"

#include <algorithm>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/places/cash/CashPileController.h"
#include "game/level/places/entities/PurchaseProgress.h"
#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomInitializeState.h"
#include "game/level/places/rooms/RoomOccupiedState.h"
#include "game/level/places/rooms/RoomUsedState.h"
#include "game/level/places/rooms/UIRoomUpgradeView.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/services/PlayerStateSnapshotService.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace Game::Level {

namespace {
// A free function, because the model must exist before the base class is constructed. The id made
// from world, type and room number is the key under which the level, look and purchase flag are
// read.
std::unique_ptr<EntityModel> MakeModel(int world, const Game::Config::RoomConfig& config,
                                       Injection::Context& parent) {
    const std::string id =
        Game::Domain::GameModel::GenerateEntityID(world, Orl::EntityType::Room, config.Number);
    const Game::Domain::GameModel& saved = *parent.Get<GameManager>().Model;
    // The saved level is an index into the level table: below it is junk read as level 0; beyond it
    // the model keeps the top level.
    int lvl = saved.LoadPlaceLvl(id);
    if (lvl < 0) lvl = 0;
    auto model = std::make_unique<RoomModel>(id, lvl, config, saved.LoadPlaceVisualIndex(id));
    model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    return model;
}
}  // namespace

RoomController::RoomController() {
    // Its one item stands for the room's cleaning in the registry's searches.
    _items.push_back(std::make_unique<ItemRoomController>(nullptr, 0.0f, ItemType::Clean, nullptr, 0, 0));
}

// Needs a view, since the record comes from it; the longer constructor also accepts null.
RoomController::RoomController(RoomView* view, int world, Injection::Context& parent)
    : RoomController(view, view->Config(), world, parent) {}

RoomController::RoomController(RoomView* view, const Game::Config::RoomConfig& config, int world,
                               Injection::Context& parent)
    : EntityController(MakeModel(world, config, parent)), _view(view) {
    // A view handed a record here shows the same record as the room.
    if (view && &view->Config() != &config) view->SetConfig(config);
    // The cast holds because MakeModel creates nothing but a RoomModel.
    _roomModel = static_cast<RoomModel*>(&Model);
    auto& gameModel = *parent.Get<GameManager>().Model;
    IsUsed = gameModel.LoadPlaceIsUsed(Model.ID);
    // A room priced at nothing is the one a new world starts with: bought, with no progress granted.
    if (!Model.IsPurchased && config.PricePurchase <= 0 && config.TargetPurchaseProgress <= 0) {
        gameModel.SavePlaceIsPurchased(Model.ID);
        Model.IsPurchased = true;
    }
    // One saved remainder serves both purchases: the upgrade of a bought room, or else the room
    // itself. The free starting room must be marked as bought before this point. With 200 left of
    // 500, a bought room resumes with PriceUpdate at 200.
    if (auto remaining = PurchaseProgress::LoadRemaining(
            gameModel, Model.ID, Model.IsPurchased ? Model.initPriceUpdate : Model.initPricePurchase)) {
        if (Model.IsPurchased) {
            Model.PriceUpdate = *remaining;
            // Paid in full but not finished: the upgrade resumes at its decor choice.
            _upgradePending = *remaining == 0 && !Model.IsMaxed;
        } else {
            Model.PricePurchase = *remaining;
        }
    }
    Number = config.Number;
    if (view) CameraAngleSign = view->CameraAngleSign();
    auto* gameConfig = parent.TryGet<Game::Config::GameConfig>();
    const float radius = gameConfig ? gameConfig->BuyUpdateRadius : 1.0f;
    Platform::Transform* spotTransform = nullptr;
    if (view && view->ItemBuyUpdateView()) spotTransform = view->ItemBuyUpdateView()->transform();
    _itemBuyUpdate = std::make_unique<ItemController>(spotTransform, radius, ItemType::BuyUpdate);
    _itemBuyUpdate->Area = Model.Area;
    _itemBuyUpdate->EntityType = Orl::EntityType::Room;
    // Without a spot in the view the payment is taken at the room's own position.
    if (!spotTransform && view) _itemBuyUpdate->Position = view->transform()->position();
    // A negative saved amount is read as no cash.
    Model.Cash = std::max(0, gameModel.LoadPlaceCash(Model.ID));
    // A room whose view has no pile gets no pile spot, and CollectCashPiles then adds nothing for
    // it.
    if (view && view->CashPileView()) {
        const float pileRadius = gameConfig ? gameConfig->CashPileRadius : 1.0f;
        // The spot where the pile is collected; the pile itself where the view has no spot for it.
        Platform::Transform* at = view->ItemCashPileView() ? view->ItemCashPileView()->transform()
                                                           : view->CashPileView()->transform();
        _itemCashPile = std::make_unique<ItemController>(at, pileRadius, ItemType::CashPile);
        _itemCashPile->Area = Model.Area;
        _itemCashPile->EntityType = Orl::EntityType::Room;
    }
    CreateItems(config, gameConfig ? gameConfig->RoomItemRadius : 0.75f);

    // The spots in front of the door are kept apart (the content test checks it): on overlapping
    // spots the first registered one takes the player and the other is never served.
    const float requestRadius = gameConfig ? gameConfig->CustomerRequestItemRadius : 0.5f;
    // The type set in the view wins over the argument; the argument and the local offset serve
    // only a room without that view.
    auto makeRequestSpot = [&](ItemCustomerRequestView* spotView, ItemType type, Platform::Vector3 local) {
        auto spot = std::make_unique<ItemCustomerRequestController>(
            spotView ? spotView->transform() : nullptr, requestRadius, spotView ? spotView->Type() : type,
            spotView);
        if (!spotView) spot->Position = LocalToWorld(local);
        spot->Area = Model.Area;
        spot->EntityType = Orl::EntityType::Room;
        // The spot's view shows only while a guest waits there.
        if (spotView) spotView->gameObject()->SetActive(false);
        return spot;
    };
    // The fallback places lie at x 1 and -1, so in an unscaled room they are 2 apart and two
    // default radii of 0.5 do not meet.
    _itemCustomerRequestController =
        makeRequestSpot(view ? view->ItemRequest() : nullptr, ItemType::None, {1.0f, 0, -1.95f});
    _itemCustomerSleepController =
        makeRequestSpot(view ? view->ItemSleep() : nullptr, ItemType::UnitSleep, {-1.0f, 0, -1.95f});

    // The room gets a context of its own below the parent's, so a RoomController asked for there
    // is this one, while shared objects such as GameManager still come from the parent. The room
    // is installed before the state manager is injected from it.
    _context = std::make_unique<Injection::Context>(&parent);
    _context->InstallByType<RoomController>(this);
    _injector = std::make_shared<Injection::Injector>(*_context);
    _context->Install(_injector);
    _injector->Inject(&_stateManager);
}

void RoomController::CreateItems(const Game::Config::RoomConfig& config, float radius) {
    auto* view = _view.Get();
    auto make = [&](ItemReusableView* itemView, int roomIndex) {
        // The user of the item stands at its action point; the item's own place when it has none.
        Platform::Transform* at =
            itemView->PosTransAction() ? itemView->PosTransAction() : itemView->transform();
        auto item = std::make_unique<ItemRoomController>(at, radius, itemView->Type(), itemView, Model.Area,
                                                         roomIndex);
        item->EntityType = Orl::EntityType::Room;
        return item;
    };
    if (view) {
        // Empty handles are skipped, so an index into _items can differ from the index in the
        // view's list.
        for (const auto& handle : view->Items())
            if (auto* itemView = handle.Get()) _items.push_back(make(itemView, config.Number));
        // The tutorial item stays outside _items and carries room index -1, so HasItem,
        // AllItemsClean and SetRoomClean do not take it into account.
        if (auto* tutorial = view->ItemTutorial()) _itemTutorial = make(tutorial, -1);
    }
    if (!_items.empty()) return;
    // A room placed without item views (a bare view, a registry room) is cleaned at its door, a
    // little nearer than where the guest stands: inside, the walls keep the player out.
    auto item = std::make_unique<ItemRoomController>(nullptr, radius, ItemType::Clean, nullptr, Model.Area,
                                                     config.Number);
    item->EntityType = Orl::EntityType::Room;
    const Platform::Vector3 room = GetPosition();
    // The door offset is shortened in world space, which keeps its direction when the room is
    // turned: for an unscaled room, 1.55 from its centre becomes 1.15.
    item->Position = room + (LocalToWorld({0, 0, -1.55f}) - room) * (1.15f / 1.55f);
    _items.push_back(std::move(item));
}

// Compares addresses, so another spot of the same type or place does not match, nor does the
// tutorial item.
bool RoomController::HasItem(const ItemController* spot) const {
    for (const auto& item : _items)
        if (item.get() == spot) return true;
    return false;
}

// An item with Duration above 0 still has work left. One such item makes the whole room dirty.
bool RoomController::AllItemsClean() const {
    for (const auto& item : _items)
        if (item->Model().Duration > 0) return false;
    return true;
}

// With false, each item looks clean. With true, only those with no work left do: durations 2 and 0
// give a dirty first item and a clean second one.
void RoomController::ShowItemsLook(bool usedWhileDirty) {
    for (const auto& item : _items)
        if (auto* v = item->View()) v->SetVisual(!usedWhileDirty || item->Model().Duration <= 0, Model.Lvl);
}

void RoomController::SetItemsWater(bool herbal) {
    for (const auto& item : _items)
        if (auto* v = item->View()) v->SetBathtubWater(herbal);
}

void RoomController::CollectCashPiles(std::vector<CashPileBinding>& out) {
    if (_itemCashPile && View()) out.push_back({View()->CashPileView(), _itemCashPile.get(), &Model});
}

// Finishes all cleaning at once, but only for a room in the used state; an occupied or available
// room is left as it is.
void RoomController::SetRoomClean() {
    if (!dynamic_cast<RoomUsedState*>(CurrentState())) return;
    auto* gm = _context ? _context->TryGet<GameManager>() : nullptr;
    for (const auto& item : _items) {
        if (auto* v = item->View()) v->SetVisual(true, Model.Lvl);
        auto& work = item->Model();
        // Both durations go to 0, so AllItemsClean holds as soon as the loop ends.
        work.Duration = work.DurationNominal = 0;
        work.SetChanged();
        // A finished item must leave the game manager, or it would stay registered as a cleaning
        // spot.
        if (gm) gm->RemoveItem(item.get());
    }
    // Saved and cleared before the switch, so the next state starts on a clean room and a later
    // load does not bring the used one back.
    if (gm) gm->Model->SavePlaceIsUsed(Model.ID, false);
    IsUsed = false;
    SwitchToState(std::make_unique<RoomAvailableState>());
}

// Covers a room that was not disposed of by its owner; after an earlier Dispose this does nothing.
RoomController::~RoomController() {
    Dispose();
}

// The constructor enters no state, so the room stays idle until this call. The pass event is
// subscribed first, so a change raised while the first state starts is not missed.
void RoomController::Initialize() {
    if (auto* gm = _context ? _context->TryGet<GameManager>() : nullptr) {
        // Kept so that Dispose unsubscribes from the same manager without looking it up again.
        _passEvents = gm;
        gm->PASS_UPDATED() += {this, &RoomController::OnPassUpdated};
    }
    SwitchToState(std::make_unique<RoomInitializeState>());
}

void RoomController::OnPassUpdated(bool on) {
    IsPassActive = on;
    if (auto* v = View(); v && v->HudView()) v->HudView()->OnUpdatePass(on);
}

void RoomController::Dispose() {
    if (_disposed) return;
    // Set before the teardown, so a call that comes back here during it returns at once.
    _disposed = true;
    if (_passEvents) _passEvents->PASS_UPDATED() -= {this, &RoomController::OnPassUpdated};
    _passEvents = nullptr;
    // The states go while the room's guest, items and delays are still in place, since their own
    // disposal can reach them.
    _stateManager.Dispose();
    // A delayed call left running could reach the room after it is gone.
    Delays.KillAll();
    // A decor choice still on show for this room lets go of it.
    if (Game::UI::UIGameViewManager::IsInstanceValid())
        if (auto* view =
                Game::UI::UIGameViewManager::Instance()->GetViewByName<UIRoomUpgradeView>("RoomUpgrade"))
            view->ForgetRoom(this);
    UNIT_CONTINUE_AFTER_BATH = nullptr;
    customerUnit = nullptr;
    if (auto* fx = _sleepEffect.Get()) Platform::Object::Destroy(fx);
}

// Without a transform the offset is added as it is, unturned and unscaled: Position (10, 0, 5) and
// local (0, 0, -1.55) give (10, 0, 3.45).
Platform::Vector3 RoomController::LocalToWorld(Platform::Vector3 local) const {
    if (auto* t = Transform()) return t->TransformPoint(local);
    return Position + local;
}

// The room's walls are solid to the grid: the guest is let in from the door by its stay's jumps.
Platform::Vector3 RoomController::CustomerPosition() const {
    auto* v = _view.Get();
    if (auto* t = v ? v->CustomerPosition() : nullptr) return t->position();
    return LocalToWorld({0, 0, -1.55f});
}
// As with the other guest positions, a marker in the view wins over the fixed offset.
Platform::Vector3 RoomController::CustomerJumpPosition() const {
    auto* v = _view.Get();
    if (auto* t = v ? v->CustomerJumpPosition() : nullptr) return t->position();
    return LocalToWorld({-0.3f, 0, -0.4f});
}
Platform::Vector3 RoomController::CustomerBathPosition() const {
    auto* v = _view.Get();
    if (auto* t = v ? v->CustomerBathPosition() : nullptr) return t->position();
    return LocalToWorld({-0.6f, -0.2f, 0.6f});
}
// Tries the item's view first, then the item's own position. An index past the list gets a fixed
// place inside the room, one for kBedSpot and another for the rest.
Platform::Vector3 RoomController::PosTransAction(std::size_t spot) const {
    if (spot < _items.size() && _items[spot]) {
        if (auto* view = _items[spot]->View()) return view->ActionPosition();
        return _items[spot]->GetPosition();
    }
    return LocalToWorld(spot == kBedSpot ? Platform::Vector3{0.5f, 0, 0.5f}
                                         : Platform::Vector3{0.6f, 0, -0.5f});
}

// Visual index 2 charges EntranceFeeAds, each other look the plain fee; a room without a room
// model charges 0.
int RoomController::GetEntranceFee() const {
    if (!_roomModel) return 0;
    return _roomModel->VisualIndex == 2 ? _roomModel->EntranceFeeAds : _roomModel->EntranceFee;
}

int RoomController::StayFee() const {
    return _roomModel ? _roomModel->StayFee : 0;
}

// The effect is built on the first show and then only switched on and off. Hiding it before that
// creates nothing.
void RoomController::ShowSleepEffect(bool shown) {
    auto* fx = _sleepEffect.Get();
    if (!fx && shown) {
        fx = Platform::GameObject::Create("SleepEffect", Transform());
        fx->transform()->SetPosition(LocalToWorld({0, 2.9f, 0.1f}));
        for (int i = 0; i < 3; ++i) {
            auto* z = Platform::GameObject::Create("Z", fx->transform());
            // Each sphere sits further out, higher and larger than the last: the first at offset
            // (0, 0) with size 0.25, the third at (0.5, 0.7) with size 0.45.
            z->transform()->SetLocalPosition({0.25f * i, 0.35f * i, 0});
            const float size = 0.25f + 0.1f * i;
            z->transform()->SetLocalScale({size, size, size});
            auto* mesh = z->AddComponent<Platform::MeshRenderer>();
            mesh->SetShape(Platform::PrimitiveShape::Sphere);
            mesh->SetColor({0.55f, 0.7f, 1.0f, 1});
        }
        _sleepEffect = Platform::Handle<Platform::GameObject>(fx);
    }
    if (fx) fx->SetActive(shown);
}

// An arrival counts only in an available room; in other states it changes nothing.
void RoomController::GuestArrived() {
    if (dynamic_cast<RoomAvailableState*>(_stateManager.Current()))
        SwitchToState(std::make_unique<RoomOccupiedState>());
}

// A departure from a room that is not occupied is ignored, so no customer is counted as served for
// it.
void RoomController::GuestLeft(bool wasVip) {
    if (auto* occupied = dynamic_cast<RoomOccupiedState*>(_stateManager.Current())) {
        occupied->GuestLeft(wasVip);
        if (Services::PlayerStateSnapshotService::IsInstanceValid())
            Services::PlayerStateSnapshotService::Instance()->OnCustomerServed();
    }
}

Platform::Transform* RoomController::Transform() const {
    auto* v = _view.Get();
    return v ? v->transform() : nullptr;
}

Platform::Vector3 RoomController::GetPosition() const {
    if (auto* t = Transform()) return t->position();
    return Position;
}

// The first level comes with the purchase, so upgrades are one fewer than levels: 3 levels with
// rewards 10 and 5 give 10 + 5 * 2 = 20. An empty table gives the purchase reward alone.
int RoomController::GetTotalReward() const {
    const int levels = _roomModel ? _roomModel->GetLvlLength() : 0;
    return Model.PurchaseProgressReward + Model.UpdateProgressReward * (levels > 1 ? levels - 1 : 0);
}

void RoomController::ShowMeshes(bool shown) {
    auto* v = _view.Get();
    if (!v || !v->MeshesHolder()) return;
    v->MeshesHolder()->SetActive(shown);
    // The inside look is set again on showing, from the current visual index and level; hiding
    // leaves it alone.
    if (shown) SetInsideVisual(_roomModel->VisualIndex, Model.Lvl);
}

void RoomController::SetInsideVisual(int visualIndex, int lvl) {
    auto* v = _view.Get();
    if (!v || !v->InsideWalls()) return;
    v->InsideWalls()->MeshesVisibilityIndex(InsideLookIndex(visualIndex, lvl));
}

// The HUD is told on each call, the marker only when its active flag differs.
void RoomController::ShowHud(bool shown) {
    auto* v = _view.Get();
    if (!v) return;
    if (v->HudView()) v->HudView()->Show(shown);
    // The spot's marker shows exactly while the spot takes payments.
    if (auto* spot = v->ItemBuyUpdateView(); spot && spot->gameObject()->activeSelf() != shown)
        spot->gameObject()->SetActive(shown);
}

void RoomController::HideWalls() {
    auto* v = _view.Get();
    if (!v) return;
    v->HideWallsHiddenState();
    v->HideWallsPurchasedState();
    if (v->OutsideWalls()) v->OutsideWalls()->HideAllMeshes();
}

// Each look hides the other's walls before showing its own, so the two do not overlap. The bought
// look uses the room's level, so Lvl 0 asks for 1 and Lvl 2 for 3; worldLvl matters only to the
// other look.
void RoomController::UpdateWalls(bool purchasedLook, int worldLvl) {
    auto* v = _view.Get();
    if (!v) return;
    if (purchasedLook) {
        v->HideWallsHiddenState();
        // The bought look follows the room's own level (1 = first mesh).
        v->UpdateWallsPurchasedState(Model.Lvl + 1);
        if (v->OutsideWalls()) v->OutsideWalls()->MeshesVisibilityLvl(Model.Lvl + 1);
    } else {
        v->HideWallsPurchasedState();
        if (v->OutsideWalls()) v->OutsideWalls()->HideAllMeshes();
        v->UpdateWallsHiddenState(worldLvl);
    }
}

// Counts the player's cleanings until RoomAvailableState calls PlayerCleanCount(0), and reports
// each one to the onboarding quest.
void RoomController::OnPlayerCleanItem() {
    ++_playerCleanCount;
    Game::Progression::OnboardingQuestController::Report(
        Game::Progression::OnBoardingQuestType::onboardingCleanRoom);
}

}  // namespace Game::Level
