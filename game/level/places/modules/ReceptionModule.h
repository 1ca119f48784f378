#pragma once
// The reception and its guests. Guests are made from pooled figures, queue at the desk spots (one
// queue per open spot, each refilled to full length whenever a guest leaves it) and are checked in
// when a free room exists: the player stands on a spot, or a receptionist works it. Each check-in
// pays the room's entrance fee into the reception's cash and sends the guest to its room.
#include <memory>
#include <utility>
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/ReceptionModuleView.h"
#include "game/level/places/reception/ReceptionController.h"
#include "kit/core/Observable.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class ReceptionModule : public Module<ReceptionModuleView>, public ::Core::IObserver {
public:
    explicit ReceptionModule(ReceptionModuleView* view) : Module(view) {}
    ~ReceptionModule() override;
    void Initialize() override;
    void Dispose() override;
    ReceptionModuleView* View() const { return _view; }

    // A guest request given out by the reception waits to be served somewhere.
    static bool existRequest;
    // Seconds between two timed requests.
    static constexpr float kRequestInterval = 180;

    ReceptionController* Reception() const { return _reception.get(); }
    const std::vector<std::unique_ptr<Unit::UnitController>>& Customers() const { return _customers; }
    // Guests that came in since the level started, and those that left through the exit.
    int CustomersCreated() const { return _customersCreated; }
    int CustomersRemoved() const { return _customersRemoved; }
    int CheckIns() const { return _checkIns; }
    // The room reserved for the front guest of each open desk spot (none when no room is held).
    const std::vector<std::pair<ItemController*, RoomController*>>& ItemsMap() const { return _itemsMap; }
    float RequestCounter() const { return _requestCounter; }
    // Entrance fees paid in since the level started (before the cap drops any of it).
    long long FeesPaid() const { return _feesPaid; }

    void OnTick();
    void OneSecondTick();
    // A guest outside the queues that walks from one point to another and idles there (benchmarks and
    // tools load the level with it); it stays until the level ends.
    Unit::UnitController* CreateWanderer(Platform::Vector3 from, Platform::Vector3 to);

    void OnObjectChanged(::Core::IObservable* observable) override;

private:
    void UpdateReceptionistsCount();
    void CreateReceptionist(ItemController* spot, Platform::Vector3 position);
    void AddCustomerToLine(int index);
    void CreateCustomer(int index, LineController::Place& place);
    bool ReserveRooms(bool anyArea);
    void OnItemFinished(ItemController* spot);
    // A finished check-in counts toward the onboarding goals (the second goal from the third on).
    void OnboardingCheckin();
    void OnCustomerWalkIn(int index, RoomController* room);
    void OnCustomerRemove(Unit::UnitController* guest);
    void ReleaseFigure(Unit::UnitController& unit, Game::UI::Pool::ComponentPoolFactory* pool);
    int IndexOf(const ItemController* spot) const;
    RoomController*& RoomOf(const ItemController* spot);
    Unit::UnitController* ReceptionistOf(const ItemController* spot) const;

    Game::Core::Timer* _timer = nullptr;
    Injection::Context* _context = nullptr;
    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;

    std::vector<std::pair<ItemController*, RoomController*>> _itemsMap;
    std::vector<std::pair<ItemController*, int>> _itemIndexMap;
    std::vector<std::pair<ItemController*, std::unique_ptr<Unit::UnitController>>> _receptionistMap;
    std::vector<std::unique_ptr<Unit::UnitController>> _customers;
    // Guests let go this frame: freed on the next tick, not from inside their own call.
    std::vector<std::unique_ptr<Unit::UnitController>> _removed;
    std::unique_ptr<ReceptionController> _reception;
    Game::Config::ReceptionConfig _config;
    int _receptionLvl = 0;
    float _requestCounter = 0;
    int _customersCreated = 0;
    int _customersRemoved = 0;
    int _checkIns = 0;
    long long _feesPaid = 0;
    bool _initialized = false;
    bool _disposed = false;

    INJECT_FIELDS(_timer, _context, _gameManager, _levelView)
};

}  // namespace Game::Level
