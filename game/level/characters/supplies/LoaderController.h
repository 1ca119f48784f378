#pragma once
// A hired loader or waiter: walks to the supply room, to a spot or a table, and home, carrying what
// the supply module hands him. He is bought on his buy spot; what he fetches and where he takes it
// is the supply module's call.
#include <memory>
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/characters/staff/StaffController.h"
#include "game/level/characters/supplies/LoaderView.h"
#include "game/level/places/entities/EntityModel.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class LoaderModel : public EntityModel {
public:
    float Speed = 2;
    int AmountCarry = 1;
    std::vector<Game::Config::LoaderLvlConfig> Lvls;
    int GetLvlLength() const override { return static_cast<int>(Lvls.size()); }
    void GetUpdatedValues() override {
        if (Lvl < 0 || Lvl >= GetLvlLength()) return;
        Speed = Lvls[static_cast<size_t>(Lvl)].Speed;
        AmountCarry = std::max(1, Lvls[static_cast<size_t>(Lvl)].AmountCarry);
    }
};

class LoaderState : public Game::Core::State {};

class LoaderController : public StaffController {
public:
    // A loader of the level: reads his saved state; InitializeStaff starts him.
    LoaderController(LoaderView* view, const Game::Config::LoaderConfig& config, Injection::Context& parent);
    ~LoaderController() override;

    LoaderModel Model;
    LoaderView* View() const { return _view.Get(); }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    Platform::Vector3 InitialPosition() const { return _initialPosition; }
    bool IsSleeping = false;
    bool IsWaiter() const { return _view.Get() && _view.Get()->IsWaiter(); }
    int PricePurchase = 0;
    int TargetPurchaseProgress = 0;

    Platform::Transform* InventoryHolder() const override;
    int Number() const override { return _number; }
    void InitializeStaff() override;
    void Dispose() override;
    void WalkToItem(Platform::Vector3 position, bool fallAsleep) override;
    void WalkToTable(Platform::Vector3 position, bool fallAsleep) override;
    void WalkHome(bool fallAsleep) override;
    void ArrivedToUtility() override;
    void Idle() override;
    void ReadyToPurchase() override;
    void WalkToUtility(Platform::Vector3 position, bool fallAsleep) override;
    void Hidden() override;

    // Model speed times the staff speed buff.
    float GetSpeedBuffCheck() const;
    void ShowBuffSpeedEffect();
    void HideBuffSpeedEffect();
    Platform::Vector3 GetPosition() const;
    void SetPosition(Platform::Vector3 p);
    LoaderState* CurrentState() const { return _stateManager.Current(); }

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (!_disposed) _stateManager.SwitchToState(std::move(state));
    }

private:
    Platform::Handle<LoaderView> _view;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    Platform::Vector3 _initialPosition{};
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    Game::Core::StateManager<LoaderState> _stateManager;
    bool _disposed = false;
};

}  // namespace Game::Level
