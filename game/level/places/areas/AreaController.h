#pragma once
// A numbered area: waits for its hotel level, is bought on its spot with cash (and, where the
// configuration asks, supplies delivered to the spot), and then grows with the hotel level.
// Places of an area can be bought only once the area is.
#include <memory>
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/areas/AreaModel.h"
#include "game/level/places/areas/AreaView.h"
#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"

namespace Game::Level {

class AreaState : public Game::Core::State {};

class AreaController : public EntityController {
public:
    // A registry-only area (no scene, no states).
    AreaController() = default;
    // The area of a view that carries its record (its Config).
    AreaController(AreaView* view, int world, Injection::Context& parent);
    // The view, when there is one, is given the record.
    AreaController(AreaView* view, const Game::Config::AreaConfig& config, int world,
                   Injection::Context& parent);
    ~AreaController() override;

    void Initialize();
    void Dispose() override;

    AreaModel* Area() const { return _areaModel; }
    AreaView* View() const { return _view.Get(); }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    Platform::Transform* Transform() const override;
    Platform::Vector3 GetPosition() const override;
    static bool IsPurchasable(int lvl, int targetLvl) { return lvl >= targetLvl; }

    // The supply units still owed to the area's price, one spot per unit.
    std::vector<std::unique_ptr<ItemController>> ListInventoryArea;

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    AreaState* CurrentState() const { return _stateManager.Current(); }
    void ShowHud(bool shown);

protected:
    Game::Core::StateManager<AreaState> _stateManager;

public:
private:
    AreaModel* _areaModel = nullptr;
    Platform::Handle<AreaView> _view;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    bool _disposed = false;
};

}  // namespace Game::Level
