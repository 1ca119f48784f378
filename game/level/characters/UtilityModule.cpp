/*
 * Moves supplies from the supply spots to the places that need them, carried by the player, his
 * pet, loaders and waiters. Each item is owned by _owned, while the carrying lists and flight maps
 * hold plain pointers that say where it is. Work advances by events: an item's flight ends, or a
 * staff member arrives, and the handler unhooks itself and starts the next step. A staff member
 * goes from the free list to the supply room, then to a spot, then back to a list. Initialize has
 * to run before anything else, and Dispose undoes its hooks.
 */
#include "game/level/characters/UtilityModule.h"

#include <algorithm>
#include <cmath>

#include "game/core/config/FacilityConfigs.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/hud/SupplyLessons.h"
#include "game/hud/TutorialCtl.h"
#include "game/level/characters/PlayerController.h"
#include "game/level/characters/pet/PetController.h"
#include "game/level/characters/supplies/ItemUtilityView.h"
#include "game/level/characters/supplies/LoaderController.h"
#include "game/level/characters/supplies/LoaderStates.h"
#include "game/level/characters/supplies/UtilityView.h"
#include "game/level/places/entities/ItemCustomerRequestController.h"
#include "game/level/places/stations/ItemRestaurantTableController.h"
#include "game/level/places/stations/ItemToiletController.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/services/AdsManager.h"
#include "game/services/GlobalEffectManager.h"
#include "game/web3/SEIWalletManager.h"
#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/RunSummary.h"

namespace Game::Level {

namespace {

// A supply lesson's hand first points at the supply room's pick-up; once the supply is picked up it
// moves on to where the supply goes, a spot of a bought place that waits for it (else the player
// is left standing at the shelf with the hand still on it).
void PointLessonAtDelivery(const Game::GameManager& gameManager, Game::Config::InventoryType kind) {
    // A negative step means the kind has no lesson. The hand moves to the first cabin in service
    // that wants this kind, and stays where it is when there is none.
    const int step = Game::UI::LessonOfSupply(kind);
    if (step < 0 || !Game::UI::TutorialCtl::IsInstanceValid()) return;
    auto* tutorial = Game::UI::TutorialCtl::Instance();
    if (!tutorial->IsStepActive(step)) return;
    for (auto* item : gameManager.Items()) {
        auto* cabin = dynamic_cast<ItemToiletController*>(item);
        if (cabin && cabin->InService() && cabin->View() && cabin->View()->TargetInventory() == kind) {
            tutorial->SetTutorialPosition(step, cabin->GetPosition());
            return;
        }
    }
}

}  // namespace

using Platform::Vector3;
using Kind = Game::Config::InventoryType;

namespace {
// Shared by each flight started in this module, whoever carries the item.
constexpr float kFlyTime = 0.3f;
// How far from the supply spot a loader still takes items: once he walks off, the chain ends.
constexpr float kSupplyRoomReach = 1.0f;

// Distance on the ground, ignoring height, so a raised spot is not counted as farther away.
// Offsets of 3 in x and 4 in z give 5 whatever the y values are.
float Horizontal(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

void Haptic(Game::Services::VibrateType type) {
    if (auto* fx = Game::Services::GlobalEffectManager::Instance()) fx->VibrateHaptic(type);
}

// Kinds that guests ask for. They follow stricter pick-up rules: one of a kind at a time, and only
// while the supply spot's marker is shown.
bool IsRequestKind(Kind kind) {
    return kind == Kind::SodaCan || kind == Kind::Sake || kind == Kind::Onigiri;
}

// Both handlers of ITEM_ADDED hear of every new spot. This set and the waiters' set below have no
// type in common, so at most one of them acts on it.
bool IsLoaderSpot(ItemType t) {
    return t == ItemType::DropInventory || t == ItemType::DropInventorySauna ||
           t == ItemType::DropInventoryToilet || t == ItemType::DropInventoryTea ||
           t == ItemType::DropInventoryTowel;
}

bool IsWaiterSpot(ItemType t) {
    return t == ItemType::DropInventorySushi || t == ItemType::DropInventoryRamen;
}
}  // namespace

UtilityModule::~UtilityModule() {
    // Dispose runs its work only once, so destroying a module that was already disposed does
    // nothing more.
    Dispose();
}

ItemType UtilityModule::GetItemTypeFromInventory(Kind kind) {
    switch (kind) {
        case Kind::ToiletPaper:
            return ItemType::DropInventoryToilet;
        case Kind::SaunaCoal:
            return ItemType::DropInventorySauna;
        case Kind::Sushi:
            return ItemType::DropInventorySushi;
        case Kind::Ramen:
            return ItemType::DropInventoryRamen;
        case Kind::Towel:
            return ItemType::DropInventoryTowel;
        case Kind::Tea:
            return ItemType::DropInventoryTea;
        // Request kinds have no spot type of their own and fall into the general one, which is
        // also the type where the player throws things away.
        default:
            return ItemType::DropInventory;
    }
}

ItemType UtilityModule::SpotKindOf(Kind kind) {
    return GetItemTypeFromInventory(kind);
}

void UtilityModule::Initialize() {
    // Without a level, context or timer nothing is hooked up, and _initialized stays false so that
    // Dispose knows there is nothing to unhook. A missing view is tolerated: there are then no
    // pools and no staff.
    if (!_gameManager || !_context || !_timer) return;
    _initialized = true;
    if (_view && !_view->IsInitialized()) _view->Init();
    // The utility controller comes before the saved items below, because GetInventory looks up
    // each kind's supply spot in it.
    _utility = std::make_unique<UtilityController>(_view ? _view->GetUtilityView() : nullptr, *_context);
    _gameManager->Utility = _utility.get();
    _gameManager->Entities.push_back(_utility.get());

    // The player's hands as saved (the model load normally empties them).
    const std::vector<Kind> carried = _gameManager->Model->InventoryTypes;
    // The saved list is emptied and rebuilt together with the carried items, so both agree even
    // when an item cannot be made. If Towel and Tea were saved and Tea has no pool, both lists end
    // up with just the towel.
    _gameManager->Model->InventoryTypes.clear();
    for (Kind kind : carried) {
        if (auto* item = GetInventory(kind)) {
            item->Idle();
            _playerInventories.push_back(item);
            _gameManager->Model->InventoryTypes.push_back(kind);
        }
    }

    // Staff come first, so that those already bought can be on the free lists when the existing
    // spots are offered to them. Spots added later arrive through ITEM_ADDED, hooked up right
    // after.
    SetStaff();
    CheckAllItems();

    _gameManager->ITEM_ADDED() += {this, &UtilityModule::OnItemAdded};
    _gameManager->ITEM_ADDED() += {this, &UtilityModule::OnItemFoodAdded};
    _gameManager->ON_PLAYER_TRY_UNLOCK_AREA() += {this, &UtilityModule::HandleListInventoryPlayer};
    _gameManager->ON_PLAYER_TRY_DROP_INVENTORY() += {this, &UtilityModule::OnPlayerTryDropInventory};
    _gameManager->ON_PLAYER_TRY_FULFILL_REQUEST() += {this, &UtilityModule::OnPlayerTryFulfillRequest};
    _gameManager->ON_PLAYER_TRY_SERVE_FOOD() += {this, &UtilityModule::OnPlayerTryServeFood};
    // These three functions capture this module, so Dispose has to clear them before it goes away.
    _gameManager->CHECK_PLAYER_HAS_INVENTORY_TYPE = [this] { return PlayerInventoryContainsRequest(); };
    _gameManager->PLAYER_INVENTORY_CONTAINS = [this](Kind kind) { return PlayerInventoryContains(kind); };
    _gameManager->GET_ACTIVE_REQUEST_TYPES = [this] { return ActiveRequestTypes(); };
    _timer->TICK() += {this, &UtilityModule::OnTick};
    _timer->ONE_SECOND_TICK() += {this, &UtilityModule::BuffSpeedStaffTimerCountDown};
}

// ---- items ----

InventoryController* UtilityModule::GetInventory(Kind kind) {
    // Makes one item of the kind at its supply spot. It needs both a spot and a pool for the kind
    // and returns null when either is missing or the pool gives no view, so callers must check the
    // result.
    auto* spot = _utility ? _utility->FirstItem(kind) : nullptr;
    auto pools = _view ? _view->InventoryMap() : std::map<Kind, UtilityModuleView::Pool*>{};
    auto it = pools.find(kind);
    if (!spot || it == pools.end() || !it->second) {
        Game::Log::Error("[UtilityModule] No supply spot or pool for " +
                         std::to_string(static_cast<int>(kind)));
        return nullptr;
    }
    auto* view = it->second->Get<InventoryView>();
    if (!view) return nullptr;
    auto owned = std::make_unique<InventoryController>(view, kind, *_context);
    // The plain pointer is taken before ownership moves into _owned. It serves as the map's key
    // and is what the other lists hold.
    InventoryController* item = owned.get();
    _owned.emplace(item, std::move(owned));
    _inventories.push_back(item);
    item->ON_REMOVE() += {this, &UtilityModule::RemoveInventory};
    view->SetPosition(spot->AimPosition());
    return item;
}

// Runs when an item fires its removal: the view returns to its pool and the controller is retired.
// Only _owned and _inventories are cleaned here, so whoever fires the removal must already have
// taken the item out of the hands and flight maps. An unknown item is ignored.
void UtilityModule::RemoveInventory(InventoryController* item) {
    auto it = _owned.find(item);
    if (it == _owned.end()) return;
    item->ON_REMOVE() -= {this, &UtilityModule::RemoveInventory};
    std::erase(_inventories, item);
    auto pools = _view ? _view->InventoryMap() : std::map<Kind, UtilityModuleView::Pool*>{};
    if (auto p = pools.find(item->Type()); p != pools.end() && p->second && item->View())
        p->second->Release(item->View());
    // The view was released first, while the item could still name its view and kind.
    item->Dispose();
    // Its flight may be the caller: free it after the frame.
    Platform::MainThread::Post([retired = std::shared_ptr<InventoryController>(std::move(it->second))] {});
    _owned.erase(it);
}

InventoryController* UtilityModule::FirstOfKind(const Items& items, Kind kind) const {
    for (auto* item : items)
        if (item->Type() == kind) return item;
    return nullptr;
}

// Null unless the level has a pet and the wallet reports one as equipped; a negative number means
// none. What the pet is doing does not matter here, unlike in PetFollowing.
PetController* UtilityModule::EquippedPet() const {
    auto* pet = _gameManager->PetController;
    if (!pet || Game::Web3::SEIWalletManager::EquippedPet() < 0) return nullptr;
    return pet;
}

bool UtilityModule::PetFollowing() const {
    auto* pet = EquippedPet();
    return pet && pet->FollowPlayer();
}

// The pet's load counts as the player's only while the pet follows him. PetInventoryContains asks
// about the pet alone, whatever its job.
bool UtilityModule::PlayerInventoryContains(Kind kind) const {
    return FirstOfKind(_playerInventories, kind) != nullptr ||
           (PetFollowing() && FirstOfKind(_petInventories, kind) != nullptr);
}

bool UtilityModule::PetInventoryContains(Kind kind) const {
    return EquippedPet() && FirstOfKind(_petInventories, kind) != nullptr;
}

// Compares the carried kinds with the keys of the request map only; whether a request spot is
// active is answered by ActiveRequestTypes.
bool UtilityModule::PlayerInventoryContainsRequest() const {
    if (!_utility || !_utility->View()) return false;
    const auto& requests = _utility->View()->DctRequestUtil();
    for (auto* item : _playerInventories)
        if (requests.count(item->Type())) return true;
    if (PetFollowing())
        for (auto* item : _petInventories)
            if (requests.count(item->Type())) return true;
    return false;
}

std::vector<Kind> UtilityModule::ActiveRequestTypes() const {
    std::vector<Kind> kinds;
    if (!_utility || !_utility->View()) return kinds;
    // The map can hold kinds whose spot is missing or hidden at the moment; those are left out.
    for (const auto& [kind, spot] : _utility->View()->DctRequestUtil())
        if (spot && spot->gameObject()->activeInHierarchy()) kinds.push_back(kind);
    return kinds;
}

// Items are appended as they are picked up, so the oldest one of the kind is given. When the pet
// may give but has none, the player's own hands are tried.
InventoryController* UtilityModule::FirstToGive(Kind kind, bool petGives) const {
    if (petGives)
        if (auto* item = FirstOfKind(_petInventories, kind)) return item;
    return FirstOfKind(_playerInventories, kind);
}

// The skill bonus is added before the fraction is cut off, and the carry buff multiplies the whole
// result. With a maximum of 2, a bonus of 1.5 and a multiplier of 2, 3.5 becomes 3 and the
// capacity is 6.
int UtilityModule::PlayerCapacity() const {
    const float extra = LevelServices::SkillBuffs->NumTransferProduct();
    const int base =
        static_cast<int>(static_cast<float>(_gameManager->Config().PlayerInventoriesMax) + extra);
    const int multiplier = _gameManager->Player.get() ? _gameManager->Player->BuffCarryMultiplier() : 1;
    return base * multiplier;
}

// A pet that is not following has no room, which sends pick-ups to the player's own hands.
int UtilityModule::PetCapacity() const {
    return PetFollowing() ? _gameManager->PetController->CarryCapacity() : 0;
}

// Read through the buff face, so it also works when only that face is set. Without one the origin
// is returned.
Vector3 UtilityModule::PlayerPosition() const {
    if (auto* buffs = _gameManager->Player.Buffs()) return buffs->GetPlayerPosition();
    return {};
}

Vector3 UtilityModule::PlayerSlot(int index) const {
    if (auto* player = _gameManager->Player.get()) return player->GetInventoryPosition(index);
    // Without a controller the stack starts one unit above the player and rises by 0.4 per item,
    // so index 2 lies 1.8 above him.
    return PlayerPosition() + Vector3{0, 1 + 0.4f * static_cast<float>(index), 0};
}

// Stacks items 0.4 apart above the staff member's holder; index 0 lies at the holder itself.
// Without a holder the stack starts from the origin.
Vector3 UtilityModule::StaffSlot(StaffController* staff, int index) const {
    Vector3 base{};
    if (auto* holder = staff->InventoryHolder()) base = holder->position();
    return base + Vector3{0, 0.4f * static_cast<float>(index), 0};
}

// ---- the frame ----

void UtilityModule::OnTick() {
    // Share of the remaining gap that an item closes this frame. At 0.01 seconds it is 0.5, so
    // half the gap is closed; from 0.02 seconds on it is capped at 1, which keeps a long frame
    // from throwing the item past its slot.
    const float f = std::clamp(static_cast<float>(_timer->DeltaTime()) * 50.0f, 0.0f, 1.0f);
    auto pull = [f](InventoryController* item, Vector3 slot) {
        if (auto* view = item->View()) view->SetPosition(view->Position() + (slot - view->Position()) * f);
    };
    // Staff who wait with items and staff who walk with them are kept in separate maps, and both
    // stacks must follow their carriers.
    for (auto* map : {&_staffAvailableWithInventory, &_staffWalkWithInventory})
        for (auto& [staff, items] : *map)
            for (size_t i = 0; i < items.size(); ++i) pull(items[i], StaffSlot(staff, static_cast<int>(i)));
    for (size_t i = 0; i < _playerInventories.size(); ++i)
        pull(_playerInventories[i], PlayerSlot(static_cast<int>(i)));
    // The pet shows what it carries stacked above it (it keeps its items while hidden).
    if (auto* pet = _gameManager->PetController)
        for (size_t i = 0; i < _petInventories.size(); ++i)
            pull(_petInventories[i], pet->GetInventoryPosition(static_cast<int>(i)));

    const double now = _timer->Time();
    if (now >= _checkPlayerOnItemTime) {
        // The next check is set before the calls below because AddDropInventory replaces it with a
        // longer pause when an item has moved.
        _checkPlayerOnItemTime = now + 0.2;
        AddDropInventory();
        AddPetInventory();
    }
}

// Nearest visible supply spot by ground distance, or null when none is in reach. A spot exactly at
// the radius still counts, and of two equally near ones the first found is kept.
ItemUtilityView* UtilityModule::FindNearestItem(Vector3 from, float radius) const {
    if (!_utility) return nullptr;
    const Vector3 player = from;
    ItemUtilityView* best = nullptr;
    float bestDistance = 0;
    for (auto& [kind, spots] : _utility->ItemsMap())
        for (auto* spot : spots) {
            if (!spot->gameObject()->activeInHierarchy()) continue;
            const float d = Horizontal(spot->Position(), player);
            if (d > radius) continue;
            if (!best || d < bestDistance) {
                best = spot;
                bestDistance = d;
            }
        }
    return best;
}

// Moves at most one item per call, between the supply spot beside the player and his hands or pet.
// He has to be standing idle, so walking past a shelf takes nothing.
void UtilityModule::AddDropInventory() {
    auto* player = _gameManager->Player.get();
    if (player && !player->isIdle) return;
    auto* spot = FindNearestItem(PlayerPosition(), _gameManager->Config().UtilityItemRadius);
    if (!spot || (_utility && !_utility->IsShown())) return;
    const Kind kind = spot->Inventory();
    // A second item of a request kind would serve no purpose while the first is still held, and a
    // hidden marker keeps such a spot closed.
    if (IsRequestKind(kind) && (PlayerInventoryContains(kind) || !spot->IsMarkerShown())) return;
    // The pet fills up before the player does. With a pet capacity of 2 and one item on it, the
    // next item goes to the pet even if the player's hands are empty.
    const bool petRoom = static_cast<int>(_petInventories.size()) < PetCapacity();
    if (spot->Type() == ItemType::GetInventory &&
        (petRoom || static_cast<int>(_playerInventories.size()) < PlayerCapacity())) {
        auto* item = GetInventory(kind);
        if (!item) return;
        ++_books.taken;
        item->ON_FLY_END() += {this, &UtilityModule::OnPlayerGetInventory};
        if (petRoom) {
            _petInventories.push_back(item);
            item->Fly(
                _gameManager->PetController->GetInventoryPosition(static_cast<int>(_petInventories.size())),
                kFlyTime);
        } else {
            // The item and its saved kind are added together and saved at once. Items given to the
            // pet are not written to the saved list.
            _playerInventories.push_back(item);
            _gameManager->Model->InventoryTypes.push_back(kind);
            _gameManager->Model->Save();
            item->Fly(PlayerSlot(static_cast<int>(_playerInventories.size())), kFlyTime);
        }
        PointLessonAtDelivery(*_gameManager, kind);
        Haptic(Game::Services::VibrateType::ItemIn);
    } else if (spot->Type() == ItemType::DropInventory &&
               (!_petInventories.empty() || !_playerInventories.empty())) {
        // The pet's top item goes first, whatever its job.
        InventoryController* item = nullptr;
        if (!_petInventories.empty()) {
            item = _petInventories.back();
            _petInventories.pop_back();
        } else {
            // The player's stack is emptied from the top, last in first out. The item leaves his
            // list before it flies, so OnTick stops pulling it back to his hands.
            item = _playerInventories.back();
            TakeFromPlayer(item);
        }
        item->ON_FLY_END() += {this, &UtilityModule::OnDisposeInventory};
        item->Fly(spot->AimPosition(), kFlyTime);
        Haptic(Game::Services::VibrateType::ItemOut);
    } else {
        return;
    }
    // After a transfer the next check waits 0.5 instead of 0.2, which spaces the items out one by
    // one. Calls that returned earlier keep the shorter interval.
    _checkPlayerOnItemTime = _timer->Time() + 0.5;
}

// Lets a pet that serves requests collect for itself, measured from its own position instead of
// the player's. Its carrying capacity is not consulted: the limit is one item of each request
// kind.
void UtilityModule::AddPetInventory() {
    auto* pet = EquippedPet();
    if (!pet || pet->PetAction() != PetActionModes::ServeRequestVIP) return;
    if (_utility && !_utility->IsShown()) return;
    auto* spot = FindNearestItem(pet->GetPosition(), 2.0f);
    if (!spot || spot->Type() != ItemType::GetInventory) return;
    const Kind kind = spot->Inventory();
    if (!IsRequestKind(kind) || PetInventoryContains(kind) || !spot->IsMarkerShown()) return;
    auto* item = GetInventory(kind);
    if (!item) return;
    ++_books.taken;
    _petInventories.push_back(item);
    item->ON_FLY_END() += {this, &UtilityModule::OnPlayerGetInventory};
    item->Fly(pet->GetInventoryPosition(static_cast<int>(_petInventories.size())), kFlyTime);
}

// Takes the item out of whichever hands hold it. The pet's items have no saved entry, so the
// method ends early for them.
void UtilityModule::TakeFromPlayer(InventoryController* item) {
    if (std::erase(_petInventories, item) > 0) return;
    std::erase(_playerInventories, item);
    auto& kinds = _gameManager->Model->InventoryTypes;
    // Equal kinds are interchangeable, so the first match is removed. Giving away the last item of
    // Towel, Tea, Towel leaves Tea, Towel in the saved list but Towel, Tea in the hands: the order
    // can differ, the number of each kind does not.
    if (auto it = std::find(kinds.begin(), kinds.end(), item->Type()); it != kinds.end()) kinds.erase(it);
    _gameManager->Model->Save();
}

namespace {

// Hands full or emptied are natural pauses: a break-time interstitial may follow when it is due.
void BreakTime(const char* moment) {
    if (auto* ads = Game::Services::AdsManager::Instance()) ads->ShowInterBreakTime(moment, 0);
}

}  // namespace

// Also ends the flights of items taken by the pet. The item joined its list when the flight began,
// so the size tested here already includes it.
void UtilityModule::OnPlayerGetInventory(InventoryController* item) {
    item->ON_FLY_END() -= {this, &UtilityModule::OnPlayerGetInventory};
    if (static_cast<int>(_playerInventories.size()) >= PlayerCapacity()) BreakTime("Nhan hang day");
    item->Idle();
}

// Ends the flight of a thrown-away item. It left the hands before flying, so an empty list here
// means that the last one is gone.
void UtilityModule::OnDisposeInventory(InventoryController* item) {
    item->ON_FLY_END() -= {this, &UtilityModule::OnDisposeInventory};
    if (_playerInventories.empty()) BreakTime("Bo hang xong");
    ++_books.disposed;
    item->FireRemove();
}

// ---- deliveries by the player ----

void UtilityModule::DeliverFromPlayer(InventoryController* item, ItemController* spot, Vector3 target) {
    // The item leaves the hands first, so the frame update no longer pulls it back. Its
    // destination is noted before the flight, because the landing handler reads it and
    // HandleInventoryPlayer uses it to see that the spot is already being supplied.
    TakeFromPlayer(item);
    _inventoryItemMap[item] = spot;
    item->ON_FLY_END() += {this, &UtilityModule::OnPlayerDeliveredInventory};
    item->Fly(target, kFlyTime);
    Haptic(Game::Services::VibrateType::ItemIn);
}

// Sends at most one item of the wanted kind to the spot. Nothing happens when the spot is missing
// or out of service, or when neither the pet nor the player holds that kind.
void UtilityModule::HandleInventoryPlayer(ItemController* spot, Kind kind, Vector3 target) {
    if (!spot || !spot->InService()) return;
    // One item already on its way fills the spot: a second would be used up for nothing.
    for (auto& [item, to] : _inventoryItemMap)
        if (to == spot) return;
    // An equipped pet gives first whatever its job: a serving pet brings requests this way.
    if (auto* item = FirstToGive(kind, EquippedPet() != nullptr)) {
        DeliverFromPlayer(item, spot, target);
        DisableTutorial(kind);
    }
}

// Serves one dish per call: the first that still waits, has nothing on its way and matches
// something held. If sushi is already flying to the first dish and the player holds ramen for the
// second, the ramen goes.
void UtilityModule::HandleFoodPlayer(const std::vector<ItemController*>& foodSpots, Vector3 target) {
    for (auto* spot : foodSpots) {
        if (!spot || !spot->IsAvailable || !spot->InService()) continue;
        bool coming = false;
        for (auto& [item, to] : _inventoryItemMap) coming = coming || to == spot;
        if (coming) continue;
        if (auto* item = FirstToGive(spot->InventoryType, PetFollowing())) {
            DeliverFromPlayer(item, spot, target);
            DisableTutorial(spot->InventoryType);
            return;
        }
    }
}

// Gives one item to the first available spot in service that the player or his following pet can
// fill. No lesson is closed on this path.
void UtilityModule::HandleListInventoryPlayer(const std::vector<ItemController*>& spots, Vector3 target) {
    for (auto* spot : spots) {
        if (!spot || !spot->IsAvailable || !spot->InService()) continue;
        if (auto* item = FirstToGive(spot->InventoryType, PetFollowing())) {
            DeliverFromPlayer(item, spot, target);
            return;
        }
    }
}

void UtilityModule::OnPlayerTryDropInventory(ItemToiletController* cabin) {
    if (!cabin) return;
    // The view's wish takes precedence; the controller's own kind is used only when there is no
    // view.
    const Kind kind = cabin->View() ? cabin->View()->TargetInventory() : cabin->InventoryType;
    HandleInventoryPlayer(cabin, kind, cabin->AimPosition());
}

void UtilityModule::OnPlayerTryFulfillRequest(ItemCustomerRequestController* request) {
    if (!request || request->TargetInventory == Kind::None) return;
    HandleInventoryPlayer(request, request->TargetInventory, request->AimPosition());
}

void UtilityModule::OnPlayerTryServeFood(ItemRestaurantTableController* table) {
    if (!table) return;
    std::vector<ItemController*> dishes;
    // The table is asked through its dishes, since each dish wants its own kind, but whatever is
    // given flies to the table itself.
    for (auto& dish : table->lstFoodController) dishes.push_back(dish.get());
    HandleFoodPlayer(dishes, table->AimPosition());
}

void UtilityModule::DisableTutorial(Kind kind) {
    using Game::UI::TutorialSteps;
    // Reported before the tutorial is looked up, so the quest counts even when no tutorial exists.
    if (kind == Kind::SaunaCoal)
        Game::Progression::OnboardingQuestController::Report(
            Game::Progression::OnBoardingQuestType::onboardingFillSauna);
    if (!Game::UI::TutorialCtl::IsInstanceValid()) return;
    auto* tutorial = Game::UI::TutorialCtl::Instance();
    switch (kind) {
        case Kind::ToiletPaper:
            tutorial->DisableTutorialAsync(static_cast<int>(TutorialSteps::TutToiletPaper));
            break;
        case Kind::SodaCan:
            tutorial->DisableTutorialAsync(static_cast<int>(TutorialSteps::TutSoda));
            break;
        case Kind::SaunaCoal:
            tutorial->DisableTutorial(static_cast<int>(TutorialSteps::TutSaunaCoal));
            break;
        case Kind::Sushi:
        case Kind::Ramen:
            tutorial->DisableTutorialAsync(static_cast<int>(TutorialSteps::TutRestaurant));
            break;
        case Kind::Towel:
            tutorial->DisableTutorialAsync(static_cast<int>(TutorialSteps::TutMassage));
            break;
        case Kind::Tea:
            tutorial->DisableTutorialAsync(static_cast<int>(TutorialSteps::TutTeaRoom));
            break;
        default:
            break;
    }
}

// Completes a delivery: the item is used up first, then the spot is told. Without a recorded spot
// only the item is removed.
void UtilityModule::OnPlayerDeliveredInventory(InventoryController* item) {
    item->ON_FLY_END() -= {this, &UtilityModule::OnPlayerDeliveredInventory};
    if (_playerInventories.empty()) BreakTime("Giao hang xong");
    ItemController* spot = nullptr;
    if (auto it = _inventoryItemMap.find(item); it != _inventoryItemMap.end()) {
        // The spot is copied out and the entry erased before the item is removed, so the map does
        // not keep a key to a retired item and the spot can be supplied again.
        spot = it->second;
        _inventoryItemMap.erase(it);
    }
    ++_books.used;
    item->FireRemove();
    if (!spot) return;
    // The model is reset and marked changed before the events fire, so their listeners find the
    // spot already refilled.
    spot->Model().Duration = 0;
    spot->Model().SetChanged();
    spot->FirePlayerDoQuest();
    spot->FireItemFinished();
}

// ---- staff ----

void UtilityModule::SetStaff() {
    if (!_view) return;
    auto facilities = Game::Config::WorldFacilities::Load(_gameManager->Model->Hotel);
    for (auto* view : _view->LoaderViews()) {
        // Starts as a default that carries just the view's number; it is replaced when the hotel's
        // facilities hold a loader with the same number.
        Game::Config::LoaderConfig config;
        config.Number = view->Number();
        if (facilities)
            for (auto& c : facilities->Loaders)
                if (c.Number == view->Number()) config = c;
        view->SetConfig(config);
        auto loader = std::make_unique<LoaderController>(view, view->Config(), *_context);
        LoaderController* raw = loader.get();
        // Ownership stays in _staffOwned; the two lists below and the work maps hold the plain
        // pointer.
        _staffOwned.push_back(std::move(loader));
        _staff.push_back(raw);
        _gameManager->Loaders.push_back(raw);
        if (view->IsWaiter())
            raw->ON_PURCHASED() += {this, &UtilityModule::OnWaiterPurchased};
        else
            raw->ON_PURCHASED() += {this, &UtilityModule::OnLoaderPurchased};
        // Called after the purchase handler is attached, so a purchase announced during
        // initialization is heard.
        raw->InitializeStaff();
    }
}

bool UtilityModule::IsWaiter(StaffController* staff) const {
    auto* loader = dynamic_cast<LoaderController*>(staff);
    return loader && loader->IsWaiter();
}

void UtilityModule::CheckAllItems() {
    // Works on a copy, because sending someone to a spot removes that spot from the level's list
    // in the middle of the loop.
    const std::vector<ItemController*> items = _gameManager->Items();
    for (auto* spot : items) {
        OnItemAdded(spot);
        OnItemFoodAdded(spot);
    }
}

// Sends someone who already holds items to a spot. The items are taken by value because callers
// pass the very map entry that is erased below; a reference would be left dangling.
void UtilityModule::SendStaff(StaffController* staff, ItemController* spot, Items items, bool waiter) {
    // A spot taken off the level's list is not found for another staff member while this one walks
    // to it. It is added back if he arrives without the right item.
    _gameManager->RemoveItem(spot);
    _staffAvailableWithInventory.erase(staff);
    _staffWalkWithInventory[staff] = std::move(items);
    _staffItemMap[staff] = spot;
    // The arrival handler is attached before the walk starts, so even an immediate arrival is
    // noticed.
    staff->ON_ARRIVED_TO_ITEM() += {this, &UtilityModule::OnStaffArrivedToItem};
    if (waiter)
        staff->WalkToTable(spot->GetPosition(), true);
    else
        staff->WalkToItem(spot->GetPosition(), true);
}

// Finds a loader for a spot that needs supplies, trying three choices from quickest to slowest and
// stopping at the first that works. Waiters are skipped throughout, since food spots go through
// OnItemFoodAdded.
void UtilityModule::OnItemAdded(ItemController* spot) {
    if (!spot || !IsLoaderSpot(spot->Type) || !spot->InService()) return;
    const Kind kind = spot->InventoryType;
    const int area = spot->Area;
    auto serves = [this](StaffController* s, int a) {
        auto areas = _gameManager->GetAreasForLoader(s->Number());
        return std::find(areas.begin(), areas.end(), a) != areas.end();
    };
    // 1. a loader already holding that kind, of the spot's area first
    StaffController* holder = nullptr;
    // The first pass accepts only loaders assigned to the spot's area, the second accepts any. For
    // a spot in area 3, a loader of area 3 wins even if one of area 1 comes earlier in the map.
    for (int pass = 0; pass < 2 && !holder; ++pass)
        for (auto& [s, items] : _staffAvailableWithInventory)
            if (!IsWaiter(s) && (pass == 1 || serves(s, area)) && FirstOfKind(items, kind)) {
                holder = s;
                break;
            }
    if (holder) {
        // Safe to change the map here, since the search loops have ended and SendStaff received
        // its own copy of the stack.
        SendStaff(holder, spot, _staffAvailableWithInventory[holder], false);
        return;
    }
    // 2. a free loader, of the spot's area first
    StaffController* free = nullptr;
    for (int pass = 0; pass < 2 && !free; ++pass)
        for (auto* s : _staffAvailable)
            if (!IsWaiter(s) && (pass == 1 || serves(s, area))) {
                free = s;
                break;
            }
    if (free) {
        auto* room = _utility ? _utility->FirstItem(kind) : nullptr;
        if (!room) {
            Game::Log::Error("[UtilityModule] No supply spot for a spot's kind; nobody is sent");
            return;
        }
        // Leaving the free list keeps him from being ordered twice. The target kind is stored
        // because the arrival handler takes that kind from the shelf. The spot itself stays listed
        // and is looked up again once he holds the item.
        std::erase(_staffAvailable, free);
        free->SetTargetInventory(kind);
        free->ON_ARRIVED_TO_UTILITY() += {this, &UtilityModule::OnStaffArrivedToUtility};
        free->WalkToUtility(room->Position(), true);
        return;
    }
    // 3. a loader holding other things goes home to be free for it
    for (int pass = 0; pass < 2; ++pass)
        for (auto& [s, items] : _staffAvailableWithInventory)
            if (!IsWaiter(s) && (pass == 1 || serves(s, area))) {
                s->ON_ARRIVED_HOME() += {this, &UtilityModule::OnStaffArrivedHome};
                s->WalkHome(true);
                return;
            }
}

// The waiters' counterpart of OnItemAdded: first one who holds the dish, then a free one, then one
// holding something else. Areas play no part here.
void UtilityModule::OnItemFoodAdded(ItemController* spot) {
    if (!spot || !IsWaiterSpot(spot->Type) || !spot->InService()) return;
    const Kind kind = spot->InventoryType;
    for (auto& [s, items] : _staffAvailableWithInventory)
        if (IsWaiter(s) && FirstOfKind(items, kind)) {
            // SendStaff erases the entry this loop stands on, so the method has to return at once
            // instead of continuing.
            SendStaff(s, spot, items, true);
            return;
        }
    for (auto* s : _staffAvailable)
        if (IsWaiter(s)) {
            auto* room = _utility ? _utility->FirstItem(kind) : nullptr;
            // Checked before he leaves the free list, so a kind without a supply spot does not put
            // him out of service.
            if (!room) return;
            std::erase(_staffAvailable, s);
            s->SetTargetInventory(kind);
            s->ON_ARRIVED_TO_UTILITY() += {this, &UtilityModule::OnStaffArrivedToUtility};
            s->WalkToUtility(room->Position(), true);
            return;
        }
    for (auto& [s, items] : _staffAvailableWithInventory)
        if (IsWaiter(s)) {
            s->ON_ARRIVED_HOME() += {this, &UtilityModule::OnStaffArrivedHome};
            s->WalkHome(true);
            return;
        }
}

void UtilityModule::OnLoaderPurchased(StaffController* staff) {
    // A staff member must be on the free list only once; a second entry would let him be sent on
    // two errands.
    if (std::find(_staffAvailable.begin(), _staffAvailable.end(), staff) != _staffAvailable.end()) {
        Game::Log::Warning("Trying to add existing Staff");
        return;
    }
    _staffAvailable.push_back(staff);
    if (auto* spot = _gameManager->FindUsedItem(staff->Number(), SpotKindOf(staff->TargetInventory()), -1))
        OnItemAdded(spot);
    else
        for (auto* s : std::vector<ItemController*>(_gameManager->Items())) {
            // Stops as soon as one of the spots has sent him off, since the rest are then no
            // longer his to take.
            if (std::find(_staffAvailable.begin(), _staffAvailable.end(), staff) == _staffAvailable.end())
                break;
            OnItemAdded(s);
        }
}

void UtilityModule::OnWaiterPurchased(StaffController* staff) {
    if (std::find(_staffAvailable.begin(), _staffAvailable.end(), staff) != _staffAvailable.end()) {
        Game::Log::Warning("Trying to add existing Staff");
        return;
    }
    _staffAvailable.push_back(staff);
    // One waiting food spot is enough to start with; after each delivery the arrival handler looks
    // for the next.
    if (auto* spot = _gameManager->FindUsedFoodItem()) OnItemFoodAdded(spot);
}

bool UtilityModule::AtSupplyRoom(StaffController* staff) const {
    auto* loader = dynamic_cast<LoaderController*>(staff);
    auto* room = _utility ? _utility->FirstItem(staff->TargetInventory()) : nullptr;
    if (!loader || !room) return false;
    // The distance is measured to the supply spot of his target kind, so standing at another
    // kind's shelf does not count.
    return Horizontal(loader->GetPosition(), room->Position()) <= kSupplyRoomReach;
}

// Puts a staff member back to waiting after a failed errand. The walk and destination entries go
// first, so he is not listed as walking and waiting at the same time. With empty hands he joins
// the free list, otherwise the list of those holding items.
void UtilityModule::BackToService(StaffController* staff, Items items) {
    _staffWalkWithInventory.erase(staff);
    _staffItemMap.erase(staff);
    if (items.empty()) {
        if (std::find(_staffAvailable.begin(), _staffAvailable.end(), staff) == _staffAvailable.end())
            _staffAvailable.push_back(staff);
    } else {
        _staffAvailableWithInventory[staff] = std::move(items);
    }
    staff->ON_ARRIVED_HOME() += {this, &UtilityModule::OnStaffArrivedHome};
    staff->WalkHome(true);
}

void UtilityModule::OnStaffArrivedToUtility(StaffController* staff) {
    // Also called directly from OnStaffGetInventory for a further item, when this handler is no
    // longer attached.
    staff->ON_ARRIVED_TO_UTILITY() -= {this, &UtilityModule::OnStaffArrivedToUtility};
    auto* item = GetInventory(staff->TargetInventory());
    if (!item) {
        // Nothing to take for his order: he goes back on the free list instead of out of service.
        Game::Log::Error(
            "[UtilityModule] A staff order found no supply to take; the staff member is free again");
        BackToService(staff, {});
        return;
    }
    ++_books.taken;
    // While it flies, the item belongs to this map only and to no staff stack, so the frame update
    // leaves it alone. It aims at the next free slot: with 2 items held that is index 2, 0.8 above
    // the holder.
    _inventoryFlyingMap[item] = staff;
    item->ON_FLY_END() += {this, &UtilityModule::OnStaffGetInventory};
    item->Fly(StaffSlot(staff, staff->Inventories), kFlyTime);
}

void UtilityModule::OnStaffGetInventory(InventoryController* item) {
    item->ON_FLY_END() -= {this, &UtilityModule::OnStaffGetInventory};
    auto it = _inventoryFlyingMap.find(item);
    if (it == _inventoryFlyingMap.end()) return;
    StaffController* staff = it->second;
    _inventoryFlyingMap.erase(it);
    item->Idle();
    staff->Inventories += 1;
    auto* loader = dynamic_cast<LoaderController*>(staff);
    // With a capacity of 3, the first item makes the count 1 and another is taken while he is
    // still near the shelf. At 3 the chain ends; anyone who is not a loader carries one.
    const int capacity = loader ? loader->Model.AmountCarry : 1;

    // The first item may already have sent him walking or put him among those who wait with items.
    // Later items then simply join that stack; only an item with no stack yet has to decide where
    // he goes.
    const bool walking = _staffWalkWithInventory.count(staff) > 0;
    const bool holding = _staffAvailableWithInventory.count(staff) > 0;
    if (walking)
        _staffWalkWithInventory[staff].push_back(item);
    else if (holding)
        _staffAvailableWithInventory[staff].push_back(item);
    else {
        const bool waiter = IsWaiter(staff);
        const ItemType spotKind = SpotKindOf(staff->TargetInventory());
        ItemController* spot = waiter
                                   ? _gameManager->FindUsedItemWithTypeWaiter(spotKind)
                                   : _gameManager->FindUsedItemWithTypeLoader(staff->Number(), spotKind, -1);
        if (spot) {
            SendStaff(staff, spot, {item}, waiter);
        } else {
            // No spot wants the kind now, so he goes home with it and is listed as holding it; the
            // next spot of that kind can then use him directly.
            _staffAvailableWithInventory[staff] = {item};
            staff->ON_ARRIVED_HOME() += {this, &UtilityModule::OnStaffArrivedHome};
            staff->WalkHome(true);
        }
    }
    // The next item follows while he is still at the supply room; once he has walked off the chain ends.
    if (staff->Inventories < capacity && AtSupplyRoom(staff)) OnStaffArrivedToUtility(staff);
}

void UtilityModule::OnStaffArrivedToItem(StaffController* staff) {
    staff->ON_ARRIVED_TO_ITEM() -= {this, &UtilityModule::OnStaffArrivedToItem};
    // Both entries are copied and erased first, because his errand ends here however it turns out.
    // The code below then puts him on one of the waiting lists again.
    ItemController* spot = _staffItemMap.count(staff) ? _staffItemMap[staff] : nullptr;
    Items items = _staffWalkWithInventory.count(staff) ? _staffWalkWithInventory[staff] : Items{};
    _staffItemMap.erase(staff);
    _staffWalkWithInventory.erase(staff);
    InventoryController* d = spot ? FirstOfKind(items, spot->InventoryType) : nullptr;
    if (!d) {
        Game::Log::Error("On Staff Arrive To Item, Staff Inventory Null");
        // Back on the right list, with whatever he holds; the spot is asked for again.
        if (spot) _gameManager->AddItem(spot);
        BackToService(staff, std::move(items));
        return;
    }
    const bool waiter = IsWaiter(staff);
    std::vector<ItemController*> next;
    // A cabin still usable (or a table no longer waiting) gets nothing: he keeps his items.
    const bool wanted = waiter ? spot->IsAvailable : !spot->IsAvailable;
    if (!wanted || !spot->InService()) {
        // He goes back to waiting with his full stack, and a new spot is searched for each item he
        // holds.
        _staffAvailableWithInventory[staff] = items;
        for (auto* i : items)
            if (auto* s = waiter ? _gameManager->FindUsedItemWithTypeWaiter(SpotKindOf(i->Type()))
                                 : _gameManager->FindUsedItemWithTypeLoader(
                                       staff->Number(), SpotKindOf(i->Type()), spot->Area))
                next.push_back(s);
    } else {
        // The destination is recorded before the flight for the landing handler. His count and
        // stack shrink now, not on landing, so the item is no longer his while it flies.
        _inventoryItemMap[d] = spot;
        d->ON_FLY_END() += {this, &UtilityModule::OnStaffDeliveredInventory};
        d->Fly(spot->AimPosition(), kFlyTime);
        staff->Inventories -= 1;
        std::erase(items, d);
        // Empty hands put him on the free list, where a new errand starts at the supply room. With
        // Towel and Tea held and the towel delivered, the tea stays and a spot for tea is looked
        // for instead.
        if (items.empty()) {
            _staffAvailable.push_back(staff);
            if (auto* s = waiter ? _gameManager->FindUsedFoodItem()
                                 : _gameManager->FindUsedItem(staff->Number(),
                                                              SpotKindOf(staff->TargetInventory()), -1))
                next.push_back(s);
        } else {
            _staffAvailableWithInventory[staff] = items;
            for (auto* i : items)
                if (auto* s = waiter ? _gameManager->FindUsedItemWithTypeWaiter(SpotKindOf(i->Type()))
                                     : _gameManager->FindUsedItemWithTypeLoader(
                                           staff->Number(), SpotKindOf(i->Type()), spot->Area))
                    next.push_back(s);
        }
    }
    // Only the first spot found is offered, through the same route as a newly added one; the
    // others remain on the level's list.
    if (!next.empty()) {
        if (waiter)
            OnItemFoodAdded(next.front());
        else
            OnItemAdded(next.front());
        return;
    }
    staff->ON_ARRIVED_HOME() += {this, &UtilityModule::OnStaffArrivedHome};
    staff->WalkHome(true);
}

// Same ending as a delivery by the player, except that no quest progress is reported and no break
// is offered.
void UtilityModule::OnStaffDeliveredInventory(InventoryController* item) {
    item->ON_FLY_END() -= {this, &UtilityModule::OnStaffDeliveredInventory};
    ItemController* spot = nullptr;
    if (auto it = _inventoryItemMap.find(item); it != _inventoryItemMap.end()) {
        spot = it->second;
        _inventoryItemMap.erase(it);
    }
    ++_books.used;
    item->FireRemove();
    if (!spot) return;
    spot->Model().Duration = 0;
    spot->Model().SetChanged();
    spot->FireItemFinished();
}

// Changes only his pose. Whether he is free or holding items was settled before he walked home, so
// the lists stay as they are.
void UtilityModule::OnStaffArrivedHome(StaffController* staff) {
    staff->ON_ARRIVED_HOME() -= {this, &UtilityModule::OnStaffArrivedHome};
    staff->Idle();
}

void UtilityModule::BuffSpeedStaffTimerCountDown() {
    // Items in flight are still in _inventories and so count as carried. With 5 taken, 3 used, 1
    // thrown away and 1 still flying, the summary reads 5/3/1/1.
    if (_utility) _utility->BuffSpeedStaffCountDown();
    // The supply books once a second: taken out of the room = used + thrown away + still carried.
    Platform::RunSummary::Set("supplies", std::to_string(_books.taken) + "/" + std::to_string(_books.used) +
                                              "/" + std::to_string(_books.disposed) + "/" +
                                              std::to_string(_inventories.size()));
}

void UtilityModule::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // A module that was not initialized has no hooks, staff or items to undo, and its timer or
    // level may be null.
    if (!_initialized) return;
    // The events are unhooked before staff and items are taken apart, so no tick or level event
    // reaches half-cleared lists.
    _timer->TICK() -= {this, &UtilityModule::OnTick};
    _timer->ONE_SECOND_TICK() -= {this, &UtilityModule::BuffSpeedStaffTimerCountDown};
    _gameManager->ITEM_ADDED() -= {this, &UtilityModule::OnItemAdded};
    _gameManager->ITEM_ADDED() -= {this, &UtilityModule::OnItemFoodAdded};
    _gameManager->ON_PLAYER_TRY_UNLOCK_AREA() -= {this, &UtilityModule::HandleListInventoryPlayer};
    _gameManager->ON_PLAYER_TRY_DROP_INVENTORY() -= {this, &UtilityModule::OnPlayerTryDropInventory};
    _gameManager->ON_PLAYER_TRY_FULFILL_REQUEST() -= {this, &UtilityModule::OnPlayerTryFulfillRequest};
    _gameManager->ON_PLAYER_TRY_SERVE_FOOD() -= {this, &UtilityModule::OnPlayerTryServeFood};
    _gameManager->CHECK_PLAYER_HAS_INVENTORY_TYPE = nullptr;
    _gameManager->PLAYER_INVENTORY_CONTAINS = nullptr;
    _gameManager->GET_ACTIVE_REQUEST_TYPES = nullptr;
    for (auto& staff : _staffOwned) {
        // Both purchase handlers are removed without asking which one was attached for this staff
        // member.
        staff->ON_PURCHASED() -= {this, &UtilityModule::OnLoaderPurchased};
        staff->ON_PURCHASED() -= {this, &UtilityModule::OnWaiterPurchased};
        staff->ON_ARRIVED_HOME() -= {this, &UtilityModule::OnStaffArrivedHome};
        staff->ON_ARRIVED_TO_ITEM() -= {this, &UtilityModule::OnStaffArrivedToItem};
        staff->ON_ARRIVED_TO_UTILITY() -= {this, &UtilityModule::OnStaffArrivedToUtility};
        staff->Dispose();
        // The level's list holds plain pointers, so each loader is taken out of it before the
        // module that owns him goes away.
        std::erase(_gameManager->Loaders, staff.get());
    }
    _staff.clear();
    auto pools = _view ? _view->InventoryMap() : std::map<Kind, UtilityModuleView::Pool*>{};
    for (auto& [raw, item] : _owned) {
        // Views go back to their pools before the item is disposed, while its kind and view can
        // still be read.
        if (auto p = pools.find(raw->Type()); p != pools.end() && p->second && raw->View())
            p->second->Release(raw->View());
        item->Dispose();
    }
    // These containers only point at items and staff. The objects themselves stay in _owned and
    // _staffOwned until the module is destroyed.
    _inventories.clear();
    _playerInventories.clear();
    _petInventories.clear();
    _staffAvailable.clear();
    _staffAvailableWithInventory.clear();
    _staffWalkWithInventory.clear();
    _inventoryFlyingMap.clear();
    _staffItemMap.clear();
    _inventoryItemMap.clear();
    if (_utility) {
        std::erase(_gameManager->Entities, static_cast<EntityController*>(_utility.get()));
        // Cleared only if it still points at this module's controller, so one set by someone else
        // in the meantime is kept.
        if (_gameManager->Utility == _utility.get()) _gameManager->Utility = nullptr;
        _utility->Dispose();
    }
}

}  // namespace Game::Level
