#pragma once
// A cleaner: hired on its buy spot once its area is bought and the world's progress allows, then it
// waits at its post, walks to the used room spots of its area, cleans them at its speed and walks
// home. An idle cleaner woken by a new spot skips that very spot and takes the next one (or the new
// one once it is idle again). It is upgraded on the same spot, and now and then dozes off on its
// way to another room until the player wakes it.
#include <memory>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/characters/staff/CleanerView.h"
#include "game/level/characters/staff/StaffOffer.h"
#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/ItemWakeUpStaffController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"

namespace Game {
class GameManager;
}

namespace Game::Level {

class CleanerModel : public EntityModel {
public:
    CleanerModel(std::string id, int lvl, const Game::Config::CleanerConfig& config);
    std::vector<Game::Config::CleanerLvlConfig> Lvls;
    float Speed = 2;
    float CleaningSpeed = 1;
    int GetLvlLength() const override { return static_cast<int>(Lvls.size()); }
    void GetUpdatedValues() override;
};

class CleanerController : public EntityController {
public:
    // A registry-only cleaner (no scene, no states).
    CleanerController() = default;
    CleanerController(CleanerView* view, const Game::Config::CleanerConfig& config,
                      Injection::Context& parent);
    ~CleanerController() override;

    CleanerView* View() const { return _view.Get(); }
    CleanerUnitView* UnitView() const;
    CleanerModel* Cleaner() const { return _cleanerModel; }
    ItemController* ItemBuyUpdate() const { return _buySpot.get(); }
    ItemController* BuySpot() const { return _buySpot.get(); }
    ItemWakeUpStaffController* ItemWakeUpStaff() const { return _wakeSpot.get(); }
    // The hire and upgrade payments; none for a registry-only cleaner.
    StaffOffer* Offer() const { return _offer.get(); }
    Platform::Vector3 InitialPosition{};
    // The room the cleaner cleaned last; -1 after hiring and waking.
    int PrevRoomCleaned = -1;
    // The model's speed times the staff speed buff of the supply room (1 without one).
    float GetSpeedBuffCheck() const;
    // The buff's effect follows the supply room's multiplier.
    void CheckBuffSpeedEffect();
    void ShowBuffSpeedEffect();
    void HideBuffSpeedEffect();
    Platform::Transform* Transform() const override;
    Platform::Vector3 GetPosition() const override;

    void Initialize();
    void Dispose() override;
    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    Game::Core::State* CurrentState() const { return _stateManager.Current(); }

protected:
    Game::Core::StateManager<Game::Core::State> _stateManager;

public:
private:
    void OnHired();
    void OnUpgraded();

    CleanerModel* _cleanerModel = nullptr;
    Platform::Handle<CleanerView> _view;
    GameManager* _gameManager = nullptr;
    std::unique_ptr<ItemController> _buySpot;
    std::unique_ptr<ItemWakeUpStaffController> _wakeSpot;
    std::unique_ptr<StaffOffer> _offer;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    bool _disposed = false;
};

}  // namespace Game::Level
