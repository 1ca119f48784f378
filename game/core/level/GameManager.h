/*
 * Holds the shared state through which the parts of a running level find and notify each other.
 * Controllers are reached through plain public lists and pointers, while interaction spots enter
 * and leave a private list by AddItem and RemoveItem. Notices run through private listeners: an
 * accessor hands out an Event to subscribe with, and a Fire method invokes the same listener.
 * Questions that another module must answer go through assignable delegates, with a fixed answer
 * when none is bound. Maps keyed by number sit beside the lists under one dirty flag, which
 * InvalidateCaches raises.
 */
#pragma once
// The registry of one loaded world: the progress model, every place, staff member, bonus and trigger
// spot, the guest-to-room and car-to-garage maps, the queries the level's state machines ask, the
// level's events, and the entry point for granting and spending resources.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/OrlItem.h"
#include "game/core/level/LevelEnums.h"
#include "game/core/model/GameModel.h"
#include "game/level/characters/PlayerControllerFwd.h"
#include "game/level/places/entities/BonusController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/PlaceControllers.h"
#include "game/level/places/entities/StaffControllers.h"
#include "game/level/places/entities/UtilityController.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"

namespace Game::Level::Unit {
// Forward declarations are enough for these types because this header only names them in pointers,
// template arguments and signatures. Code that calls into one of them needs its full header.
class UnitController;
}
namespace Game::Level {
class CameraController;
class CarController;
class VIPController;
class PetController;
class ItemToiletController;
class ItemCustomerRequestController;
class ItemRestaurantTableController;
class ItemUtilityView;
}  // namespace Game::Level

namespace Game {

// Owns the progress model, the maps and the listeners. The controllers and spots are held as raw
// pointers and are not deleted with the manager, so an entry must be taken out before its object
// goes away.
class GameManager {
    // Declared first: Model below points into it.
    std::unique_ptr<Domain::GameModel> _model;

public:
    using Vector3 = Platform::Vector3;
    // Event and Listener take the same argument list. An accessor and its private listener must
    // therefore agree in types: Event<int> wraps a Listener<int>.
    template <class... A>
    using Event = Game::Core::Event<A...>;
    template <class... A>
    using Listener = Game::Core::OneListener<A...>;

    // The configuration is kept by reference, not copied, so the object passed in must outlive the
    // manager.
    explicit GameManager(Game::Config::GameConfig& config);
    // Deleting the copy operations also suppresses the implicit moves. The manager therefore stays
    // at one address, and references handed out to its maps and lists stay valid for its whole
    // life.
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    // Does nothing, so calling it neither empties the lists nor drops subscribers. The owned parts
    // are released when the manager is destroyed.
    void Dispose() {}

    // ---- registry ----
    const std::vector<Level::ItemController*>& Items() const { return _items; }
    // The pointer itself is const and cannot be aimed at another model, but the model behind it
    // can be changed, even through a const GameManager. Members are initialized in declaration
    // order, so _model is already set when this pointer is taken from it.
    Domain::GameModel* const Model;
    Level::PlayerSlot Player;
    // Single places start as null and stay so until something assigns them, so a reader must allow
    // for a level that has none.
    Level::ReceptionController* Reception = nullptr;
    Level::ReceptionParkingController* ReceptionParking = nullptr;
    std::vector<Level::RoomController*> Rooms;
    std::vector<Level::GaraController*> Garas;
    std::vector<Level::ToiletController*> Toilets;
    std::vector<Level::SaunaController*> Saunas;
    // Tea rooms use the same controller type as saunas. The compiler cannot tell the two lists
    // apart, so a controller put in the wrong one goes unnoticed.
    std::vector<Level::SaunaController*> TeaRooms;
    std::vector<Level::BugController*> Bugs;
    std::vector<Level::FishFootMassageController*> FishFootMassages;
    std::vector<Level::AreaController*> Areas;
    Level::ElevatorController* Elevator = nullptr;
    Level::RestaurantController* Restaurant = nullptr;
    std::vector<Level::EntityController*> Entities;
    std::vector<Level::BonusController*> Bonuses;
    Level::VIPController* VIPCustomer = nullptr;
    // The member has the same name as its type, so inside this class the bare name means the
    // pointer. Write Level::PetController when the type is meant.
    Level::PetController* PetController = nullptr;
    // The camera this level's HUD culling asks; found once per level (a camera of a level that has
    // gone, or only been switched off, never answers for the next one).
    Platform::Handle<Level::CameraController> HudCamera;
    Level::UtilityController* Utility = nullptr;
    std::vector<Level::CleanerController*> Cleaners;
    std::vector<Level::LoaderController*> Loaders;
    // Returns the live map, so callers add and erase entries directly. Keys compare by address: an
    // entry left behind after its unit is freed could match a new unit placed at the same address.
    // Use find rather than operator[] to ask, because operator[] inserts a null room for an
    // unknown guest.
    std::unordered_map<Level::Unit::UnitController*, Level::RoomController*>& CustomerRoomMap() {
        return _customerRoomMap;
    }
    // Works like the guest map: the caller edits it in place and must erase a car's entry before
    // the car is freed.
    std::unordered_map<Level::CarController*, Level::GaraController*>& CarGaraMap() { return _carGaraMap; }

    // The visit rolls' source: an integer in [min, max). Platform::Random unless replaced.
    std::function<int(int, int)> RandomRange;

    const Game::Config::GameConfig& Config() const { return _config; }

    void AddItem(Level::ItemController* item);
    void RemoveItem(Level::ItemController* item);
    // Only raises the flag; the maps keep their old entries until they are rebuilt. The public
    // lists are plain vectors that report no change, so code that edits Areas, Toilets, Saunas or
    // TeaRooms directly has to call this itself.
    void InvalidateCaches() { _cachesDirty = true; }

    // ---- place lookups (first match in list order) ----
    Level::RoomController* FindAvailableRoom() const;
    Level::RoomController* FindAvailableRoomWithArea(const std::vector<int>& areas) const;
    // Not const, unlike FindRestaurant below: the number-keyed maps are not mutable members, so a
    // const method could not refresh them.
    Level::AreaController* FindArea(int number);
    bool IsAreaUnlocked(int number);
    int NumUnlockedArea() const;
    Level::ToiletController* FindToilet(int area);
    Level::SaunaController* FindSauna(int area);
    Level::SaunaController* FindTeaRoom(int area);
    Level::RestaurantController* FindRestaurant(int area) const;
    Level::FishFootMassageController* FindFootFishMassage(int area) const;
    Level::SaunaController* FindUsedSauna() const;
    Level::RoomController* FindRoomNeedCleaning() const;
    Level::RoomController* GetHighestUnlockedRoom() const;
    Level::ItemUtilityView* FindUtilityControllerWithType(Game::Config::InventoryType type) const;

    // ---- onboarding targets ----
    Level::SaunaController* FindReadyToPurchasedSauna() const;
    Level::CleanerController* FindCleanerReadyToPurchased() const;
    Level::CleanerController* FindCleanerUpgrageable() const;
    Level::RoomController* FindRoomReadyToPurchased() const;
    Level::RoomController* FindRoomUpgradable() const;
    // Returns the stored pointer without testing its state, so the result is null until a
    // reception is assigned.
    Level::ReceptionController* FindReception() const { return Reception; }
    Level::ReceptionController* FindReceptionReadyToPurchased() const;
    Level::AreaController* FindAreaHud() const;

    // ---- spot lookups ----
    Level::ItemController* FindUsedFoodItem() const;
    Level::ItemController* FindUsedItemWithType(int area, Level::ItemType type,
                                                const Level::ItemController* ignore) const;
    Level::ItemController* FindUsedItemWithTypeWaiter(Level::ItemType type) const;
    Level::ItemController* FindUsedItemWithTypeLoader(int staffIndex, Level::ItemType type, int area) const;
    Level::ItemController* FindUsedItem(int staffIndex, Level::ItemType type, int area) const;
    std::vector<int> GetAreasForLoader(int staffIndex) const;
    // Receptionists share the loaders' rule, so a change to GetAreasForLoader changes both kinds
    // of staff.
    std::vector<int> GetAreasForReceptionist(int staffIndex) const { return GetAreasForLoader(staffIndex); }
    Level::ItemController* FindClosestUsedItem() const;
    std::vector<Level::ItemController*> FindClosestUsedItemsOfType(Level::ItemType type) const;
    Level::EntityController* FindClosestEntity(float radius) const;

    // ---- conditions and rolls ----
    bool CheckUnlockRequestCondition() const;
    bool CheckUnlockDailyShopOfferCondition() const;
    // The world map has no condition at this level: the answer is true whatever the progress.
    bool CheckUnlockWorldMapCondition() const { return true; }
    bool CheckUnlockSleepCondition() const;
    bool CheckExistInstantRequest() const;
    // Counts the handlers on the wake event instead of keeping a separate tally. The test is for
    // more than one: with 1 handler it is false, with 2 it is true. Any subscriber counts, so a
    // handler added for another purpose would shift the answer.
    bool CheckNumberOfSleepingStaff() const { return _onPlayerTryWakeAllStaff.Count() > 1; }
    // Same test on the guests' wake event: two or more handlers are needed for true.
    bool CheckNumberOfSleepingClient() const { return _onPlayerTryWakeAllClient.Count() > 1; }
    bool RandomWithProbabilityGoWCSaunaTearoom(int roomLevel);
    bool RandomWithProbabilityGoFootmassageRestaurant(int roomLevel);
    bool RandomWithProbabilitySleep();
    int GetCurrentBuffCount() const;
    int GetMinRemainingBuffTime() const;

    // ---- season pass ----
    void ResetPass();

    // ---- events ----
    Event<Vector3, int, ProgressActionType, std::string> ADD_GAME_PROGRESS() {
        // Builds a fresh Event around the private listener on each call. Outside code gets at the
        // listener only through that wrapper, and the other accessors below follow the same
        // pattern.
        return Event<Vector3, int, ProgressActionType, std::string>(_addGameProgress);
    }
    Event<int> PROGRESS_CHANGED() { return Event<int>(_progressChanged); }
    Event<int> LEVEL_CHANGED() { return Event<int>(_levelChanged); }
    Event<Level::AreaController*> AREA_PURCHASED() { return Event<Level::AreaController*>(_areaPurchased); }
    Event<Level::RoomController*> ROOM_PURCHASED() { return Event<Level::RoomController*>(_roomPurchased); }
    Event<Vector3> FLY_TO_REMOVE_CASH() { return Event<Vector3>(_flyToRemoveCash); }
    Event<Level::ItemController*> ITEM_ADDED() { return Event<Level::ItemController*>(_itemAdded); }
    Event<Vector3, int> ON_NOTIFICATION_NEED_LVL() { return Event<Vector3, int>(_onNotificationNeedLvl); }
    Event<> ELEVATOR_PURCHASED() { return Event<>(_elevatorPurchased); }
    Event<int> PARKINGH_PURCHASED() { return Event<int>(_parkingPurchased); }
    Event<bool> PASS_UPDATED() { return Event<bool>(_passUpdated); }
    Event<Level::UtilityController*> UTILITY_CONTROLLER_INIT() {
        return Event<Level::UtilityController*>(_utilityControllerInit);
    }
    Event<Level::ItemToiletController*> ON_PLAYER_TRY_DROP_INVENTORY() {
        return Event<Level::ItemToiletController*>(_onPlayerTryDropInventory);
    }
    Event<Level::ItemCustomerRequestController*> ON_PLAYER_TRY_FULFILL_REQUEST() {
        return Event<Level::ItemCustomerRequestController*>(_onPlayerTryFulfillRequest);
    }
    Event<Level::ItemRestaurantTableController*> ON_PLAYER_TRY_SERVE_FOOD() {
        return Event<Level::ItemRestaurantTableController*>(_onPlayerTryServeFood);
    }
    // The spot list travels by reference to the caller's vector. A handler that needs the spots
    // after it returns must copy them.
    Event<const std::vector<Level::ItemController*>&, Vector3> ON_PLAYER_TRY_UNLOCK_AREA() {
        return Event<const std::vector<Level::ItemController*>&, Vector3>(_onPlayerTryUnlockArea);
    }
    Event<> ON_PLAYER_TRY_WAKE_ALL_STAFF() { return Event<>(_onPlayerTryWakeAllStaff); }
    Event<> ON_PLAYER_TRY_WAKE_ALL_CLIENT() { return Event<>(_onPlayerTryWakeAllClient); }
    Event<Level::Unit::SkinName> ON_CHANGE_SKIN() { return Event<Level::Unit::SkinName>(_onChangeSkin); }
    Event<int> ON_CHANGE_PET() { return Event<int>(_onChangePet); }
    Event<int, int> EventChangeClover() { return Event<int, int>(_eventChangeClover); }
    Event<> EventDailyQuestProgressChanged() { return Event<>(_eventDailyQuestProgressChanged); }
    Event<int> EventFundRewardChanged() { return Event<int>(_eventFundRewardChanged); }
    Event<> EventCollectAllCashPiles() { return Event<>(_eventCollectAllCashPiles); }

    // The supply module's answer to "does the player carry what a waiting request needs".
    Platform::Delegate<bool()> CHECK_PLAYER_HAS_INVENTORY_TYPE;
    bool CheckPlayerHasRequestInventoryType() const {
        return CHECK_PLAYER_HAS_INVENTORY_TYPE ? CHECK_PLAYER_HAS_INVENTORY_TYPE() : false;
    }
    // The supply module's answer to "does the player (or the pet following him) carry this kind".
    Platform::Delegate<bool(Game::Config::InventoryType)> PLAYER_INVENTORY_CONTAINS;
    // Without a bound delegate the answer is false, the same as for a player who carries nothing
    // of this kind, so a caller cannot tell the two cases apart.
    bool PlayerInventoryContains(Game::Config::InventoryType kind) const {
        return PLAYER_INVENTORY_CONTAINS ? PLAYER_INVENTORY_CONTAINS(kind) : false;
    }
    // The supply room's answer to "which items can a guest ask for": the kinds whose request spot is
    // active, in the spots' order. None without a supply room.
    Platform::Delegate<std::vector<Game::Config::InventoryType>()> GET_ACTIVE_REQUEST_TYPES;
    // Returns a list by value, so the caller may change it freely. Empty is a normal answer: check
    // the size before picking at random, because with 0 kinds the range [0, 0) contains no index.
    std::vector<Game::Config::InventoryType> GetActiveRequestTypes() const {
        return GET_ACTIVE_REQUEST_TYPES ? GET_ACTIVE_REQUEST_TYPES()
                                        : std::vector<Game::Config::InventoryType>{};
    }

    // Passes the report to the listener and changes nothing in the manager itself; any effect on
    // progress comes from the handlers. The other one-line Fire methods work the same way.
    void FireAddGameProgress(Vector3 position, int delta, ProgressActionType type,
                             const std::string& placeId) {
        _addGameProgress.Invoke(position, delta, type, placeId);
    }
    void FireProgressChanged(int progress) { _progressChanged.Invoke(progress); }
    void FireLevelChanged(int level) { _levelChanged.Invoke(level); }
    void FireAreaPurchased(Level::AreaController* area) { _areaPurchased.Invoke(area); }
    void FireRoomPurchased(Level::RoomController* room) { _roomPurchased.Invoke(room); }
    void FireFlyToRemoveCash(Vector3 target) { _flyToRemoveCash.Invoke(target); }
    void FireNotificationNeedLvl(Vector3 position, int level) {
        _onNotificationNeedLvl.Invoke(position, level);
    }
    void FireElevatorPurchased() { _elevatorPurchased.Invoke(); }
    // The event carries an int, but the value sent here is a constant 0, so handlers can take the
    // call itself as the only news.
    void FireParkingPurchased() { _parkingPurchased.Invoke(0); }
    void FirePassUpdated(bool active) { _passUpdated.Invoke(active); }
    void FireUtilityControllerInit(Level::UtilityController* utility) {
        _utilityControllerInit.Invoke(utility);
    }
    // The player's attempts are sent as void calls: the sender learns nothing about success, and
    // whatever follows is up to the handlers.
    void FirePlayerTryDropInventory(Level::ItemToiletController* item) {
        _onPlayerTryDropInventory.Invoke(item);
    }
    void FirePlayerTryFulfillRequest(Level::ItemCustomerRequestController* item) {
        _onPlayerTryFulfillRequest.Invoke(item);
    }
    void FirePlayerTryServeFood(Level::ItemRestaurantTableController* item) {
        _onPlayerTryServeFood.Invoke(item);
    }
    void FirePlayerTryUnlockArea(const std::vector<Level::ItemController*>& spots, Vector3 aim) {
        _onPlayerTryUnlockArea.Invoke(spots, aim);
    }
    void FirePlayerTryWakeAllStaff() { _onPlayerTryWakeAllStaff.Invoke(); }
    void FirePlayerTryWakeAllClient() { _onPlayerTryWakeAllClient.Invoke(); }
    void FireChangeSkin(Level::Unit::SkinName skin) { _onChangeSkin.Invoke(skin); }
    void FireChangePet(int petId) { _onChangePet.Invoke(petId); }
    void FireDailyQuestProgressChange() { _eventDailyQuestProgressChanged.Invoke(); }
    void FireFundRewardChanged(int level) { _eventFundRewardChanged.Invoke(level); }
    void FireCollectAllCashPiles() { _eventCollectAllCashPiles.Invoke(); }

    // Daily-quest reports (the argument is not read).
    void FirePlayerCleanRoom(Level::RoomController*) { ReportQuest(DailyQuestType::QClean); }
    void FirePlayerRefillToilet(Level::ToiletController*) { ReportQuest(DailyQuestType::QRefill); }
    void FirePlayerRefillSauna(Level::SaunaController*) { ReportQuest(DailyQuestType::QRefillSauna); }
    // Takes the same type as the sauna report above, so the caller must know which kind of room
    // was refilled and choose the method accordingly.
    void FirePlayerRefillTea(Level::SaunaController*) { ReportQuest(DailyQuestType::QRefillTea); }
    void FirePlayerRefillTowel(Level::FishFootMassageController*) {
        ReportQuest(DailyQuestType::QRefillTowels);
    }
    void FirePlayerFulfillRequest(Level::ItemCustomerRequestController*) {
        ReportQuest(DailyQuestType::QRequest);
    }
    void FirePlayerServeRestaurantGuest() { ReportQuest(DailyQuestType::QServeXGuestsinaRestaurant); }

    // ---- resources ----
    bool AddAResource(const Orl::OrlItem* item, Orl::ResourceSource source, Orl::ResourceCategory category,
                      Orl::Booster booster);
    // The reference forms forward the item's address to the pointer forms, so both go through one
    // implementation. Use the pointer form when the item may be absent.
    bool AddAResource(const Orl::OrlItem& item, Orl::ResourceSource source, Orl::ResourceCategory category,
                      Orl::Booster booster) {
        return AddAResource(&item, source, category, booster);
    }
    bool AddListResources(const std::vector<Orl::OrlItem>* items);
    bool AddListResources(const std::vector<Orl::OrlItem>& items) { return AddListResources(&items); }
    // Fails, changing nothing, when the item is absent, of another kind, not positive, or more than held.
    bool SubtractAResource(const Orl::OrlItem* item, Orl::ResourceSink sink, Orl::ResourceCategory category);
    bool SubtractAResource(const Orl::OrlItem& item, Orl::ResourceSink sink, Orl::ResourceCategory category) {
        return SubtractAResource(&item, sink, category);
    }
    bool SubtractListResources(const std::vector<Orl::OrlItem>* items);
    bool SubtractListResources(const std::vector<Orl::OrlItem>& items) {
        return SubtractListResources(&items);
    }
    // A query to make before spending. It reserves nothing, so the amount held can change between
    // this check and a later SubtractAResource.
    bool IsEnoughResource(const Orl::OrlItem* item) const;
    bool IsEnoughResource(const Orl::OrlItem& item) const { return IsEnoughResource(&item); }
    bool AddCashBySceneIndex(int world, const Orl::OrlItem* item, Orl::ResourceSource source,
                             Orl::ResourceCategory category, Orl::Booster booster);
    void UpdateDailyQuestMilestoneClaim(bool claimed);

private:
    void RebuildCaches();
    void ReportQuest(DailyQuestType type) const;
    bool Roll(int chance);
    bool RollByRoomLevel(const std::vector<int>& chances, int roomLevel);
    bool InReach(const Level::ItemController& item, const Vector3& player) const;
    // Takes the state by value as a unique_ptr: the caller has to move it in and no longer owns it
    // afterwards.
    void HideBonus(Level::BonusViewType type, std::unique_ptr<Game::Core::State> state);
    int PlayerBuffTime() const;
    int PlayerCarryTime() const;
    int StaffBuffTime() const;

    // Private so that outside code can read the spots through Items but can add or remove them
    // only through AddItem and RemoveItem.
    std::vector<Level::ItemController*> _items;
    // Declared after the public members, so it is not yet bound while they are being initialized.
    // Initializers for those members must use the constructor's parameter instead.
    Game::Config::GameConfig& _config;
    std::unordered_map<Level::Unit::UnitController*, Level::RoomController*> _customerRoomMap;
    std::unordered_map<Level::CarController*, Level::GaraController*> _carGaraMap;
    // Maps from a number to a controller, kept beside the lists. Their pointers are borrowed like
    // those in the lists, so a removed controller may linger here until the next rebuild.
    std::unordered_map<int, Level::AreaController*> _areaByNumberCache;
    std::unordered_map<int, Level::ToiletController*> _toiletByAreaCache;
    std::unordered_map<int, Level::SaunaController*> _saunaByAreaCache;
    std::unordered_map<int, Level::SaunaController*> _teaRoomByAreaCache;
    // Starts true because the maps start empty. If it started false, an empty map would look
    // current and every number would seem to have no controller.
    bool _cachesDirty = true;

    // The listeners are declared last and so are destroyed first, while the maps, the lists and
    // the model still exist.
    Listener<Vector3, int, ProgressActionType, std::string> _addGameProgress;
    Listener<int> _progressChanged;
    Listener<int> _levelChanged;
    Listener<Level::AreaController*> _areaPurchased;
    Listener<Level::RoomController*> _roomPurchased;
    Listener<Vector3> _flyToRemoveCash;
    Listener<Level::ItemController*> _itemAdded;
    Listener<Vector3, int> _onNotificationNeedLvl;
    Listener<> _elevatorPurchased;
    Listener<int> _parkingPurchased;
    Listener<bool> _passUpdated;
    Listener<Level::UtilityController*> _utilityControllerInit;
    Listener<Level::ItemToiletController*> _onPlayerTryDropInventory;
    Listener<Level::ItemCustomerRequestController*> _onPlayerTryFulfillRequest;
    Listener<Level::ItemRestaurantTableController*> _onPlayerTryServeFood;
    Listener<const std::vector<Level::ItemController*>&, Vector3> _onPlayerTryUnlockArea;
    Listener<> _onPlayerTryWakeAllStaff;
    Listener<> _onPlayerTryWakeAllClient;
    Listener<Level::Unit::SkinName> _onChangeSkin;
    Listener<int> _onChangePet;
    Listener<int, int> _eventChangeClover;
    Listener<> _eventDailyQuestProgressChanged;
    Listener<int> _eventFundRewardChanged;
    Listener<> _eventCollectAllCashPiles;
};

}  // namespace Game
