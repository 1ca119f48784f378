/*
 * Pays the money of cash piles and dropped notes into the wallet and runs the flying notes that
 * show it. A pile's money is a number in its place's model and its notes are display, while a
 * floor note carries its own amount in val. HalfSecondTick empties piles near the player, OnTick
 * picks up floor notes near the player or the pet, and both end in CreditWallet. Notes are made by
 * Cash, owned by _notes and given up in OnRemoveCash. Initialize hooks up the events, and Dispose
 * must undo that while the game manager and the timer still exist.
 */
#include "game/level/characters/CashModule.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/core/data/OrlAnalyticsUtil.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/cash/CashStates.h"
#include "game/level/characters/pet/PetController.h"
#include "game/level/characters/vip/VIPController.h"
#include "game/level/places/cash/PlaceCash.h"
#include "game/level/places/parking/ReceptionParkingController.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/RestaurantController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/ToiletController.h"
#include "game/services/GlobalEffectManager.h"
#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/RunSummary.h"

namespace Game::Level {

using Platform::Vector3;

namespace {

// Where the pet stands while it is in the level; none without one.
std::optional<Vector3> PetPosition(const Game::GameManager* gameManager) {
    auto* pet = gameManager ? gameManager->PetController : nullptr;
    auto* unit = pet ? pet->UnitView() : nullptr;
    if (!unit || !unit->gameObject()->activeInHierarchy()) return std::nullopt;
    return unit->transform()->position();
}

}  // namespace

CashModule::~CashModule() {
    Dispose();
}

void CashModule::Initialize() {
    // Without both of these nothing is hooked up and _initialized stays false, which tells Dispose
    // that there is nothing to unhook.
    if (!_gameManager || !_context) return;
    _initialized = true;
    _world = _gameManager->Model->Hotel;
    if (auto* config = _context->TryGet<Game::Config::GameConfig>()) _cashPileRadius = config->CashPileRadius;
    if (_view && !_view->IsInitialized()) _view->Init();

    // Registration order: the reception side, rooms, the stations, then one pile per restaurant table.
    std::vector<CashPileBinding> bindings;
    // Null places are passed over, so a level without a parking or a restaurant needs no case of
    // its own.
    auto collect = [&bindings](auto* place) {
        if (place) place->CollectCashPiles(bindings);
    };
    collect(_gameManager->Reception);
    collect(_gameManager->ReceptionParking);
    for (auto* room : _gameManager->Rooms) collect(room);
    for (auto* toilet : _gameManager->Toilets) collect(toilet);
    for (auto* sauna : _gameManager->Saunas) collect(sauna);
    for (auto* tea : _gameManager->TeaRooms) collect(tea);
    for (auto* massage : _gameManager->FishFootMassages) collect(massage);
    collect(_gameManager->Restaurant);
    for (auto& b : bindings) AddCashPile(b.View, b.Spot, b.Model);
    Platform::RunSummary::Set("cash_piles", std::to_string(_piles.size()));
    Platform::RunSummary::Set("cash_collected", "0");

    if (auto* vip = _gameManager->VIPCustomer) {
        vip->DROP_MONEY() += {this, &CashModule::CashFlyToFloor};
        // Remembered so that Dispose can tell whether the VIP registered by then is still the one
        // hooked here.
        _vip = vip;
    }

    _gameManager->EventCollectAllCashPiles() += {this, &CashModule::CollectFromAllCashPile};
    _gameManager->FLY_TO_REMOVE_CASH() += {this, &CashModule::CashFlyToRemove};
    _timer->TICK() += {this, &CashModule::OnTick};
    _timer->HALF_SECOND_TICK() += {this, &CashModule::HalfSecondTick};
}

void CashModule::AddCashPile(CashPileView* view, ItemController* spot, EntityModel* model) {
    if (!view || !spot || !model) {
        Game::Log::Error("[CashModule] A cash pile needs its view, its spot and its place's model; skipped");
        return;
    }
    view->CASH_FLY_TO_PILE() += {this, &CashModule::CashFlyToPile};
    view->CASH_FLY_TO_PILE_MESSY() += {this, &CashModule::CashFlyToPileMessy};
    view->CASH_FLY_TO_PLAYER() += {this, &CashModule::CashFlyToPlayer};
    // The controller sits behind a unique_ptr, so the raw pointer handed to the player and the pet
    // below stays good when _piles grows and moves its elements.
    _piles.push_back({view, spot, std::make_unique<CashPileController>(view, model)});
    // Automatic play and the pet collect from the same piles.
    const AutoPlay::CashPileEntry entry{_piles.back().controller.get(), view};
    if (auto* player = _gameManager ? _gameManager->Player.get() : nullptr)
        player->CashPileData.push_back(entry);
    if (auto* pet = _gameManager ? _gameManager->PetController : nullptr)
        pet->CashPileData().push_back(entry);
    if (_gameManager) _gameManager->AddItem(spot);
}

// Takes a view from the current world's pool and wraps it in a controller owned by _notes, with
// the raw pointer as key. Callers must expect null, and must pass the note to Track or it stays in
// _notes until Dispose.
CashController* CashModule::Cash(Vector3 position) {
    auto* pool = _view ? _view->MoneyPool(_world) : nullptr;
    CashView* view = pool ? pool->Get<CashView>() : nullptr;
    if (!view) {
        Game::Log::Error("[CashModule] World " + std::to_string(_world) + " has no cash note pool");
        return nullptr;
    }
    auto note = std::make_unique<CashController>(view, position, *_context);
    CashController* raw = note.get();
    _notes.emplace(raw, std::move(note));
    return raw;
}

void CashModule::Track(CashController* note) {
    note->REMOVE_CASH() += {this, &CashModule::OnRemoveCash};
}

// Without the player's buffs the origin is returned, and the distance checks then measure from
// there.
Vector3 CashModule::PlayerPosition() const {
    if (auto* buffs = _gameManager->Player.Buffs()) return buffs->GetPlayerPosition();
    return {};
}

float CashModule::CollectRadius() const {
    return _cashPileRadius * LevelServices::SkillBuffs->CashCollectRadiusFactor();
}

// The wallet is a reference into the model, so the old balance is copied first. The running total
// grows by what the wallet really gained: if 100 is credited but the sum is capped after 47, the
// total rises by 47.
void CashModule::CreditWallet(int64_t amount) {
    int32_t& wallet = _gameManager->Model->MoorvaleCash();
    const int32_t before = wallet;
    wallet = PlaceCash::SaturatingAdd(before, amount);
    _collectedTotal += wallet - before;
    Platform::RunSummary::Set("cash_collected", std::to_string(_collectedTotal));
    _gameManager->Model->Save();
    _gameManager->Model->SetChanged();
}

bool CashModule::CollectPile(CashPileView* view) {
    auto it =
        std::find_if(_piles.begin(), _piles.end(), [view](const Pile& p) { return p.view.Get() == view; });
    if (it == _piles.end()) return false;
    EntityModel* m = it->controller->Model();
    if (m->Cash < 1) return false;
    // The amount is copied and the pile emptied before the wallet is credited, so a second call
    // for the same pile finds less than 1 and pays nothing.
    const int amount = m->Cash;
    m->Cash = 0;
    _gameManager->Model->SavePlaceCash(m->ID, 0);
    m->SetChanged();
    CreditWallet(amount);
    // Logged after the credit, so the balance is the new one: 120 collected onto 500 reports an
    // amount of 120 and a balance of 620.
    LevelServices::ResourceAnalytics->LogResourceEarn(std::to_string(_gameManager->Model->LoadLvl()), amount,
                                                      _gameManager->Model->MoorvaleCash(), CurrencyType::Cash,
                                                      Orl::OrlAnalyticsUtil::GetSourceFromEntityType(m->Type),
                                                      Orl::ResourceCategory::Continuity, Orl::Booster::None);
    return true;
}

// Measures from the player alone; the pet works from the list that AddCashPile filled.
void CashModule::HalfSecondTick() {
    const Vector3 player = PlayerPosition();
    const float radius = CollectRadius();
    for (size_t i = 0; i < _piles.size(); ++i) {
        auto* spot = _piles[i].spot;
        if (Vector3::Distance(spot->GetPosition(), player) < radius) CollectPile(_piles[i].view.Get());
    }
}

void CashModule::CollectFloorNote(CashController* note) {
    note->FlyToPlayer(0);
    PlayHapticVIPCoins().Forget();
    std::erase(_floorCashes, note);
    // Still readable if the flight has already ended, because OnRemoveCash puts off freeing the
    // note. The money is credited now, not when the note arrives.
    const int value = note->val;
    // The flight may end at once (a far player): the note is then already back in its pool.
    if (_notes.count(note) && !note->IsDisposed()) _tempCashes.push_back(note);
    CreditWallet(value);
}

void CashModule::OnTick() {
    // Floor notes are looked at on every other frame only.
    if (_frame++ % 2 != 0) return;
    if (_floorCashes.empty()) return;
    const Vector3 player = PlayerPosition();
    // The pet picks up what it passes as well as the player.
    const std::optional<Vector3> pet = PetPosition(_gameManager);
    const float radius = CollectRadius();
    // Gathered first and collected afterwards, because CollectFloorNote erases from _floorCashes
    // and would upset a loop running over it.
    std::vector<CashController*> near;
    for (auto* note : _floorCashes) {
        auto* t = note->Transform();
        if (!t) continue;
        const Vector3 at = t->position();
        if (Vector3::Distance(at, player) < radius || (pet && Vector3::Distance(at, *pet) < radius))
            near.push_back(note);
    }
    Platform::Async::CancellationToken::Use use(_scope.Token());
    for (auto* note : near) CollectFloorNote(note);
}

// Distance plays no part here, and empty piles are passed over by CollectPile. The floor list is
// copied because collecting shrinks it.
void CashModule::CollectFromAllCashPile() {
    for (size_t i = 0; i < _piles.size(); ++i) CollectPile(_piles[i].view.Get());
    std::vector<CashController*> all = _floorCashes;
    Platform::Async::CancellationToken::Use use(_scope.Token());
    for (auto* note : all) CollectFloorNote(note);
}

Platform::Async::Task<void> CashModule::PlayHapticVIPCoins() {
    using Game::Services::GlobalEffectManager;
    using Game::Services::VibrateType;
    const Platform::Async::CancellationToken token = _scope.Token();
    if (auto* fx = GlobalEffectManager::Instance()) fx->VibrateHaptic(VibrateType::ItemOut);
    co_await Platform::Async::Delay(800, token);
    // The instance is fetched again after the 800 ms wait instead of being kept across it.
    if (auto* fx = GlobalEffectManager::Instance()) fx->VibrateHaptic(VibrateType::ItemIn);
}

void CashModule::CashFlyToFloor(Vector3 start, Vector3 end, int value) {
    CashController* note = Cash(start);
    if (!note) {
        // No note to show: the money still reaches the wallet.
        CreditWallet(value);
        return;
    }
    note->val = value;
    Track(note);
    // The note joins _floorCashes on landing, so it cannot be collected while in the air. The
    // token is held by value and tested first: once Dispose has cancelled it, the callback returns
    // before it touches a member of this module.
    note->FlyToFloor(end, [this, note, token = _scope.Token()] {
        if (token.IsCancellationRequested() || !_notes.count(note)) return;
        _floorCashes.push_back(note);
    });
}

// For display alone: no amount is set on the note, and if the pool has none to give, the pile's
// money is unaffected.
void CashModule::CashFlyToPile(CashPileView* view, Vector3 end, Vector3 start) {
    CashController* note = Cash(start);
    if (!note) return;
    note->FlyToPile(end);
    view->Cashes().push_back(note);
    Track(note);
}

void CashModule::CashFlyToPileMessy(CashPileView* view, Platform::Transform* flyDirection, int delayMs) {
    Platform::Async::CancellationToken::Use use(_scope.Token());
    CashFlyToPileMessyAsync(view, flyDirection, delayMs).Forget();
}

Platform::Async::Task<void> CashModule::CashFlyToPileMessyAsync(CashPileView* view,
                                                                Platform::Transform* direction, int delayMs) {
    // Handles instead of raw pointers, since the view or the direction may be gone when the delay
    // ends; both are resolved again before use.
    Platform::Handle<CashPileView> pile(view);
    Platform::Handle<Platform::Transform> dir(direction);
    if (delayMs > 0) co_await Platform::Async::Delay(delayMs, _scope.Token());
    if (_disposed || !pile.Get() || !dir.Get()) co_return;
    CashController* note = Cash(dir.Get()->position());
    if (!note) co_return;
    note->FlyToPileMessy(dir.Get());
    pile.Get()->Cashes().push_back(note);
    Track(note);
}

void CashModule::CashFlyToPlayer(CashPileView* view, int index, float delay) {
    auto& cashes = view->Cashes();
    if (index < 0 || index >= static_cast<int>(cashes.size())) return;
    CashController* note = cashes[static_cast<size_t>(index)];
    // Taken out of the pile's list before the flight, which may end at once. OnRemoveCash does not
    // clean that list, so the pointer would be left behind in it. No money is credited here;
    // CollectPile does that.
    cashes.erase(cashes.begin() + index);
    note->FlyToPlayer(delay);
    if (_notes.count(note) && !note->IsDisposed()) _tempCashes.push_back(note);
}

void CashModule::CashFlyToRemove(Vector3 end) {
    Platform::Async::CancellationToken::Use use(_scope.Token());
    CashFlyToRemoveAsync(end).Forget();
}

// Sends two notes, one at once and one 100 ms later, each starting one unit above where the player
// is at that moment. The wallet is not touched.
Platform::Async::Task<void> CashModule::CashFlyToRemoveAsync(Vector3 end) {
    const Platform::Async::CancellationToken token = _scope.Token();
    for (int i = 0; i < 2; ++i) {
        if (i > 0) co_await Platform::Async::Delay(100, token);
        if (_disposed) co_return;
        CashController* note = Cash(PlayerPosition() + Vector3{0, 1, 0});
        if (!note) co_return;
        Track(note);
        note->FlyToRemove(end);
    }
}

// The lookup makes a repeated call for the same note harmless. The view goes back to its pool, the
// raw pointer leaves both lists, and ownership moves into the posted task before the emptied map
// entry is erased.
void CashModule::OnRemoveCash(CashController* note) {
    auto it = _notes.find(note);
    if (it == _notes.end()) return;
    note->REMOVE_CASH() -= {this, &CashModule::OnRemoveCash};
    auto* pool = _view ? _view->MoneyPool(_world) : nullptr;
    if (pool && note->View()) pool->Release(note->View());
    note->Dispose();
    std::erase(_tempCashes, note);
    std::erase(_floorCashes, note);
    // Its state may still be running the tick that ended it: free it after the frame.
    Platform::MainThread::Post([owned = std::shared_ptr<CashController>(std::move(it->second))] {});
    _notes.erase(it);
}

void CashModule::Dispose() {
    if (_disposed) return;
    // Set before the rest, so the destructor's call after an explicit Dispose returns at once and
    // a coroutine that checks it stops.
    _disposed = true;
    _scope.Cancel();
    if (!_initialized) return;
    _gameManager->EventCollectAllCashPiles() -= {this, &CashModule::CollectFromAllCashPile};
    _gameManager->FLY_TO_REMOVE_CASH() -= {this, &CashModule::CashFlyToRemove};
    // The VIP may have gone with his module already; only a VIP still registered is unhooked.
    if (_vip && _gameManager->VIPCustomer == _vip) _vip->DROP_MONEY() -= {this, &CashModule::CashFlyToFloor};
    _vip = nullptr;
    // These entries hold raw controller pointers, so they have to go before _piles is cleared.
    if (auto* player = _gameManager->Player.get()) player->CashPileData.clear();
    if (auto* pet = _gameManager->PetController) pet->CashPileData().clear();
    _timer->TICK() -= {this, &CashModule::OnTick};
    _timer->HALF_SECOND_TICK() -= {this, &CashModule::HalfSecondTick};
    for (auto& pile : _piles) {
        if (_gameManager) _gameManager->RemoveItem(pile.spot);
        if (!pile.view) continue;
        pile.view->CASH_FLY_TO_PILE() -= {this, &CashModule::CashFlyToPile};
        pile.view->CASH_FLY_TO_PILE_MESSY() -= {this, &CashModule::CashFlyToPileMessy};
        pile.view->CASH_FLY_TO_PLAYER() -= {this, &CashModule::CashFlyToPlayer};
        // The view's list holds raw note pointers, which _notes.clear() below would leave
        // dangling.
        pile.view->Cashes().clear();
        // The place's model goes with its module; the pile must not keep watching it.
        pile.view->SetModel(nullptr);
    }
    _piles.clear();
    for (auto& [raw, note] : _notes) {
        // Unhooked before the note is disposed, so that a removal raised on the way cannot reach
        // OnRemoveCash and erase from _notes during this loop.
        note->REMOVE_CASH() -= {this, &CashModule::OnRemoveCash};
        note->Dispose();
    }
    // Floor notes go with the rest: a VIP's dropped money not picked up by now is lost, as it always was.
    _notes.clear();
    _tempCashes.clear();
    _floorCashes.clear();
    // Note views were not released one by one above; the pools in the view's list take back their
    // instances here.
    if (_view)
        for (auto& pool : _view->lstMoneyPool())
            if (auto* p = pool.Get()) p->ReleaseAllInstances();
}

}  // namespace Game::Level
