#pragma once
// The level's supply logistics: the supply room and its staff, the items the player and the pet take
// at the supply spots and carry stacked on them, and their delivery to the places that use them;
// bought loaders and waiters refill the places by themselves. A following pet is filled before the
// player and gives first; a pet serving requests takes request supplies by itself (only those: it
// has no capacity, so any other kind would pile up on it).
#include <map>
#include <memory>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/Module.h"
#include "game/level/characters/UtilityModuleView.h"
#include "game/level/characters/staff/StaffController.h"
#include "game/level/characters/supplies/InventoryController.h"
#include "game/level/characters/supplies/LoaderController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/UtilityController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"

namespace Game {
class GameManager;
}

namespace Game::Level {

class LoaderController;
class PetController;
class ItemToiletController;
class ItemCustomerRequestController;
class ItemRestaurantTableController;

class UtilityModule : public Module<UtilityModuleView> {
public:
    using Kind = Game::Config::InventoryType;
    using Items = std::vector<InventoryController*>;

    explicit UtilityModule(UtilityModuleView* view) : Module(view) {}
    ~UtilityModule() override;
    void Initialize() override;
    void Dispose() override;
    UtilityModuleView* View() const { return _view; }
    UtilityController* Utility() const { return _utility.get(); }

    // A new item of the kind at the kind's first supply spot, not yet flying; none (logged) when the
    // kind has no pool or no spot.
    InventoryController* GetInventory(Kind kind);
    void RemoveInventory(InventoryController* item);
    static ItemType GetItemTypeFromInventory(Kind kind);
    // The player's stack, or a following pet's, holds the kind.
    bool PlayerInventoryContains(Kind kind) const;
    // An equipped pet's stack holds the kind, whatever its job.
    bool PetInventoryContains(Kind kind) const;
    bool PlayerInventoryContainsRequest() const;
    // What a guest can ask for: the request kinds whose supply spot is active, in the room's order.
    std::vector<Kind> ActiveRequestTypes() const;
    int PlayerCapacity() const;
    // The equipped pet's carry while it follows the player; 0 otherwise.
    int PetCapacity() const;

    // Deliveries by the player: one item per call (cabins and request spots, tables, area spots).
    void HandleInventoryPlayer(ItemController* spot, Kind kind, Platform::Vector3 target);
    void HandleFoodPlayer(const std::vector<ItemController*>& foodSpots, Platform::Vector3 target);
    void HandleListInventoryPlayer(const std::vector<ItemController*>& spots, Platform::Vector3 target);
    // What the stations and rooms ask for while the player stands by an empty spot: the spot's own
    // kind flies from his stack to its aim point (a table takes the first dish it still waits for).
    void OnPlayerTryDropInventory(ItemToiletController* cabin);
    void OnPlayerTryFulfillRequest(ItemCustomerRequestController* request);
    void OnPlayerTryServeFood(ItemRestaurantTableController* table);

    // Staff orders.
    void SetStaff();
    void CheckAllItems();
    void OnItemAdded(ItemController* spot);
    void OnItemFoodAdded(ItemController* spot);
    void OnLoaderPurchased(StaffController* staff);
    void OnWaiterPurchased(StaffController* staff);

    void OnTick();
    void BuffSpeedStaffTimerCountDown();

    const Items& PlayerInventories() const { return _playerInventories; }
    const Items& PetInventories() const { return _petInventories; }
    const Items& Inventories() const { return _inventories; }
    const std::vector<std::unique_ptr<LoaderController>>& Staff() const { return _staffOwned; }
    const std::vector<StaffController*>& StaffAvailable() const { return _staffAvailable; }
    const std::map<StaffController*, Items>& StaffAvailableWithInventory() const {
        return _staffAvailableWithInventory;
    }
    const std::map<StaffController*, Items>& StaffWalkWithInventory() const {
        return _staffWalkWithInventory;
    }

    // The books: items taken out of the supply room, used up at a place, and thrown away.
    struct Books {
        int64_t taken = 0;
        int64_t used = 0;
        int64_t disposed = 0;
    };
    const Books& SupplyBooks() const { return _books; }

private:
    Platform::Vector3 PlayerPosition() const;
    Platform::Vector3 PlayerSlot(int index) const;
    Platform::Vector3 StaffSlot(StaffController* staff, int index) const;
    ItemUtilityView* FindNearestItem(Platform::Vector3 from, float radius) const;
    void AddDropInventory();
    void AddPetInventory();
    PetController* EquippedPet() const;
    bool PetFollowing() const;
    void TakeFromPlayer(InventoryController* item);
    InventoryController* FirstOfKind(const Items& items, Kind kind) const;
    // The first item of the kind to hand over: the pet's (when it may give) before the player's.
    InventoryController* FirstToGive(Kind kind, bool petGives) const;
    void DeliverFromPlayer(InventoryController* item, ItemController* spot, Platform::Vector3 target);

    void OnPlayerGetInventory(InventoryController* item);
    void OnDisposeInventory(InventoryController* item);
    void OnPlayerDeliveredInventory(InventoryController* item);
    void FinishSpot(InventoryController* item);
    static void DisableTutorial(Kind kind);

    void SendStaff(StaffController* staff, ItemController* spot, Items items, bool waiter);
    void OnStaffArrivedToUtility(StaffController* staff);
    void OnStaffGetInventory(InventoryController* item);
    void OnStaffArrivedToItem(StaffController* staff);
    void OnStaffDeliveredInventory(InventoryController* item);
    void OnStaffArrivedHome(StaffController* staff);
    void BackToService(StaffController* staff, Items items);
    bool AtSupplyRoom(StaffController* staff) const;
    bool IsWaiter(StaffController* staff) const;
    static ItemType SpotKindOf(Kind kind);

    GameManager* _gameManager = nullptr;
    Injection::Context* _context = nullptr;
    Game::Core::Timer* _timer = nullptr;
    double _checkPlayerOnItemTime = 0;
    std::unique_ptr<UtilityController> _utility;
    std::vector<std::unique_ptr<LoaderController>> _staffOwned;
    std::vector<StaffController*> _staff;
    std::map<InventoryController*, std::unique_ptr<InventoryController>> _owned;
    Items _inventories;
    Items _playerInventories;
    Items _petInventories;
    std::vector<StaffController*> _staffAvailable;
    std::vector<StaffController*> _waiterAvailable;
    std::map<StaffController*, Items> _staffAvailableWithInventory;
    std::map<StaffController*, Items> _staffWalkWithInventory;
    std::map<InventoryController*, StaffController*> _inventoryFlyingMap;
    std::map<StaffController*, ItemController*> _staffItemMap;
    std::map<InventoryController*, ItemController*> _inventoryItemMap;
    Books _books;
    bool _initialized = false;
    bool _disposed = false;

    INJECT_FIELDS(_gameManager, _context, _timer)
};

}  // namespace Game::Level
