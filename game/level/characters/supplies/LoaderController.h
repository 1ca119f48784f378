#pragma once
// A hired loader or waiter: walks the level's grid to the supply room, to a spot or a table, and
// home, carrying what the supply module hands him; now and then he dozes off on his way until the
// player wakes him. He is bought and upgraded on his buy spot; what he fetches and where he takes
// it is the supply module's call.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/characters/staff/StaffController.h"
#include "game/level/characters/staff/StaffOffer.h"
#include "game/level/characters/supplies/LoaderView.h"
#include "game/level/places/entities/EntityModel.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemWakeUpStaffController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "platform/engine/Handle.h"

namespace Game {
class GameManager;
}

namespace Game::Level {

// Prices are the whole part of the configured ones times the world's prestige price multiplier;
// speed and carrying capacity come from the current level, the next upgrade's target and price
// from the next.
class LoaderModel : public EntityModel {
public:
    LoaderModel() { Type = Orl::EntityType::Loader; }
    LoaderModel(std::string id, int lvl, const Game::Config::LoaderConfig& config);
    float Speed = 2;
    int AmountCarry = 1;
    std::vector<Game::Config::LoaderLvlConfig> Lvls;
    int GetLvlLength() const override { return static_cast<int>(Lvls.size()); }
    void GetUpdatedValues() override;
};

class LoaderState : public Game::Core::State {};

class LoaderController : public StaffController {
public:
    // A loader of the level: reads his saved state; InitializeStaff starts him.
    LoaderController(LoaderView* view, const Game::Config::LoaderConfig& config, Injection::Context& parent);
    ~LoaderController() override;

    LoaderModel Model;
    LoaderView* View() const { return _view.Get(); }
    LoaderUnitView* UnitView() const;
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    ItemWakeUpStaffController* ItemWakeUpStaff() const { return _itemWakeUpStaff.get(); }
    StaffOffer* Offer() const { return _offer.get(); }
    Platform::Vector3 InitialPosition() const { return _initialPosition; }
    // Set while he sleeps; an order given meanwhile puts him back to sleep where he stands.
    bool IsSleeping = false;
    bool IsWaiter() const { return _view.Get() && _view.Get()->IsWaiter(); }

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
    // Asleep until woken; then onWokenUp (the interrupted order, given again without the sleep chance).
    void Sleep(std::function<void()> onWokenUp);

    // Model speed times the staff speed buff.
    float GetSpeedBuffCheck() const;
    void CheckBuffSpeedEffect();
    void ShowBuffSpeedEffect();
    void HideBuffSpeedEffect();
    Platform::Vector3 GetPosition() const;
    void SetPosition(Platform::Vector3 p);
    // The figure (body and carried stack) shown or not; the post's buy spot stays.
    void ShowFigure(bool shown);
    LoaderState* CurrentState() const { return _stateManager.Current(); }
    GameManager* Manager() const { return _gameManager; }

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (!_disposed) _stateManager.SwitchToState(std::move(state));
    }

private:
    void OnHired();
    void OnUpgraded();

    Platform::Handle<LoaderView> _view;
    GameManager* _gameManager = nullptr;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    std::unique_ptr<ItemWakeUpStaffController> _itemWakeUpStaff;
    std::unique_ptr<StaffOffer> _offer;
    Platform::Vector3 _initialPosition{};
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    Game::Core::StateManager<LoaderState> _stateManager;
    bool _disposed = false;
};

}  // namespace Game::Level
