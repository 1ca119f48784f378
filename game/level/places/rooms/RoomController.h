#pragma once
// A guest room: hidden until its area is bought and the world's progress reaches its target, then
// bought on its spot in steps, then upgraded level by level. Guests take it while it is available;
// a used room waits to be cleaned.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemCustomerRequestController.h"
#include "game/level/places/entities/ItemRoomController.h"
#include "game/level/places/rooms/RoomModel.h"
#include "game/level/places/rooms/RoomView.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "platform/engine/Handle.h"

namespace Game {
class GameManager;
}

namespace Game::Level::Unit {
class UnitController;
}

namespace Game::Level {

class RoomState : public Game::Core::State {};

class RoomController : public EntityController {
public:
    // A registry-only room (no scene, no states): what the registry's searches read.
    RoomController();
    // A room of the level, built from its view's record: reads its saved state and starts in its
    // initialise state once Initialize is called.
    RoomController(RoomView* view, int world, Injection::Context& parent);
    // The same from a record given here (rooms built without a placed view: tests, tools).
    RoomController(RoomView* view, const Game::Config::RoomConfig& config, int world,
                   Injection::Context& parent);
    ~RoomController() override;

    bool IsAvailable = false;
    bool IsUsed = false;
    bool GetInstantRequest = false;
    // The season pass runs: decor choices add pass points. No pass is in the game yet.
    bool IsPassActive = false;

    void Initialize();
    void Dispose() override;

    RoomModel* Room() const { return _roomModel; }
    RoomView* View() const { return _view.Get(); }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    // The room's items (a bath, a bed...), each cleaned on its own after a guest, in view order.
    const std::vector<std::unique_ptr<ItemRoomController>>& Items() const { return _items; }
    // The item the tutorial points at; none when the view has none.
    ItemRoomController* ItemTutorial() const { return _itemTutorial.get(); }
    // The item a spot is, when it is one of this room's.
    bool HasItem(const ItemController* spot) const;
    // Every item is clean (no work left on it).
    bool AllItemsClean() const;
    // Where the player collects the room's cash; none without a pile.
    ItemController* ItemCashPile() const { return _itemCashPile.get(); }
    void CollectCashPiles(std::vector<CashPileBinding>& out) override;
    Platform::Transform* Transform() const override;
    Platform::Vector3 GetPosition() const override;
    const std::string& ID() const { return Model.ID; }
    // The purchase reward and every upgrade's: what the room adds to its area's progress budget.
    int GetTotalReward() const;

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    RoomState* CurrentState() const { return _stateManager.Current(); }

    // A guest given this room has arrived (available -> occupied); it has left (occupied -> used,
    // or available after the VIP). Out of turn, both are ignored.
    void GuestArrived();
    void GuestLeft(bool wasVip = false);
    // A room waiting for cleaning is clean at once (the VIP takes it); in any other state nothing.
    void SetRoomClean();

    // Walls, meshes and HUD of the room's looks.
    void ShowMeshes(bool shown);
    void ShowHud(bool shown);
    void UpdateWalls(bool purchasedLook, int worldLvl);
    void HideWalls();
    // The interior look of a level: look 0 at level 0, else visualIndex + 3 x level - 2.
    static int InsideLookIndex(int visualIndex, int lvl) { return lvl < 1 ? 0 : visualIndex + 3 * lvl - 2; }
    void SetInsideVisual(int visualIndex, int lvl);

    // Items of the current dirty period the player cleaned himself; only a room he cleaned whole
    // counts for the daily quests.
    int PlayerCleanCount() const { return _playerCleanCount; }
    void PlayerCleanCount(int count) { _playerCleanCount = count; }
    // One more item cleaned by the player, which also counts toward the onboarding goals.
    void OnPlayerCleanItem();
    bool HasVIP() const { return _hasVIP; }
    void HasVIP(bool on) { _hasVIP = on; }

    // The upgrade paid but not yet finished (the decor choice is pending): restored from the save.
    bool IsUpgradePending() const { return _upgradePending; }
    void SetUpgradePending(bool pending) { _upgradePending = pending; }

protected:
    Game::Core::StateManager<RoomState> _stateManager;

public:
    // ---- the guest's stay ----
    // The guest staying in the room; none while it is empty.
    Unit::UnitController* customerUnit = nullptr;
    // Set by the guest's stay: the room calls it to send a woken guest on.
    std::function<void()> UNIT_CONTINUE_AFTER_BATH;
    // Where the guest waits for its request and where the player wakes it; both in front of the door.
    ItemCustomerRequestController* ItemRequestController() const {
        return _itemCustomerRequestController.get();
    }
    ItemCustomerRequestController* ItemSleepController() const { return _itemCustomerSleepController.get(); }
    // Every item shows its free look (or its used look while work is left on it) for the room's level.
    void ShowItemsLook(bool usedWhileDirty);
    // Every bath takes herbal water (after a served request) or normal water.
    void SetItemsWater(bool herbal);
    // Points of the stay, in world space: in front of the door, the bath's rim, in the water.
    Platform::Vector3 CustomerPosition() const;
    Platform::Vector3 CustomerJumpPosition() const;
    Platform::Vector3 CustomerBathPosition() const;
    // The stay's spots in the room's spot list.
    static constexpr std::size_t kShowerSpot = 2, kBedSpot = 3;
    // The action point (its view's posTransAction) of the room's spot at that index, in world space.
    // A room without that spot (the shipped rooms list only the bath and the bed's look) uses its own
    // point for the shower or the bed beside the bath.
    Platform::Vector3 PosTransAction(std::size_t spot) const;
    // The fee a guest pays at check-in (the ads look pays more) and on leaving, of the current level.
    int GetEntranceFee() const;
    int StayFee() const;
    // Cash the room's guests have paid in since the level started (stays and requests).
    long long FeesPaid = 0;
    // The "Zz" over the roof while the guest sleeps.
    void ShowSleepEffect(bool shown);

private:
    Platform::Vector3 LocalToWorld(Platform::Vector3 local) const;
    void CreateItems(const Game::Config::RoomConfig& config, float radius);
    std::unique_ptr<ItemCustomerRequestController> _itemCustomerRequestController;
    std::unique_ptr<ItemCustomerRequestController> _itemCustomerSleepController;
    std::vector<std::unique_ptr<ItemRoomController>> _items;
    std::unique_ptr<ItemRoomController> _itemTutorial;
    Platform::Handle<Platform::GameObject> _sleepEffect;

    RoomModel* _roomModel = nullptr;
    Platform::Handle<RoomView> _view;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    std::unique_ptr<ItemController> _itemCashPile;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    bool _upgradePending = false;
    bool _disposed = false;
    int _playerCleanCount = 0;
    // The room holds the VIP guest: it is ready again at once when the guest leaves.
    bool _hasVIP = false;
    // The season pass started or ended: the flag and the HUD's pass tag follow it.
    void OnPassUpdated(bool on);
    GameManager* _passEvents = nullptr;
};

}  // namespace Game::Level
