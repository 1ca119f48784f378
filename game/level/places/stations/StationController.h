#pragma once
// What every service station shares (toilets, saunas and tea rooms, the restaurant, the foot
// massage): a controller around its scene view with a child injection context and its own state
// machine, a buy spot, the looks of its walls and meshes, and the fee that guests pay into a model's
// cash. Each station adds its spots and its bought state.
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/level/LevelEnums.h"
#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/entities/PlaceWithWallsView.h"
#include "game/level/places/reception/LineController.h"
#include "game/level/places/reception/RouteView.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "platform/engine/Handle.h"

namespace Game {
class GameManager;
}
namespace Game::Domain {
class GameModel;
}
namespace Game::UI {
class GameView;
}

namespace Game::Level {

class StationController : public EntityController {
public:
    ~StationController() override;

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    Game::Core::State* CurrentState() const { return _stateManager.Current(); }
    template <class S>
    S* CurrentStateAs() const {
        return dynamic_cast<S*>(_stateManager.Current());
    }
    bool IsDisposed() const { return _disposed; }
    // Expires when the station is disposed or destroyed: what a guest's state or a delayed step holds
    // instead of trusting a pointer into a level that may be gone.
    std::weak_ptr<void> LifeToken() const { return _alive; }

    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    ItemController* ItemCashPile() const { return _itemCashPile.get(); }
    PlaceWithWallsView* PlaceView() const { return _placeView.Get(); }
    Platform::Transform* Transform() const override;
    Platform::Vector3 GetPosition() const override;
    const std::string& ID() const { return Model.ID; }
    GameManager& Manager() const { return *_gameManager; }

    // The progress points buying the place gives; the module adds them to its area's budget.
    int GetTotalReward() const { return Model.PurchaseProgressReward; }

    // Starts in the initialise state (the module calls it once every station of the level exists).
    virtual void Initialize() = 0;
    void Dispose() override;

    // What the purchase flow needs of each station.
    virtual std::string BreakText() const = 0;
    virtual ProgressActionType UnlockAction() const = 0;
    virtual std::string UnlockEntityText() const = 0;
    virtual void SwitchToPurchasedState() = 0;
    // Effects and the station's own bookkeeping once bought (caches, onboarding).
    virtual void OnUnlocked() {}
    // Whether the camera also comes close while the place is on sale.
    virtual bool ZoomsInForSale() const { return false; }
    // The tutorial step the purchase switches on (the supply the place burns), -1 for none.
    virtual int UnlockTutorialStep() const { return -1; }
    // The camera a moment after the last payment. stepComplete: the player has done the place's
    // tutorial step before (or the place has none); stepObject: where that step points.
    virtual void ShowOnUnlock(bool stepComplete, Platform::Transform* stepObject,
                              const Game::UI::GameView* from);

    void ShowMeshes(bool shown);
    void ShowHud(bool shown);
    void HideWalls();
    void UpdateWalls(bool purchasedLook, int worldLvl);

    // Adds a guest's fee to a model's cash without ever wrapping (the sum stops at the largest
    // amount a saved cash can hold), marks it changed and saves it under "Cash" + its id.
    static void AddFee(EntityModel& model, int64_t fee, Game::Domain::GameModel& saved);
    // AddFee into one of this place's cash models, counted in FeesPaid.
    void PayFee(EntityModel& model, int64_t fee);
    // What guests paid into the place since the level started.
    int64_t FeesPaid() const { return _feesPaid; }

    // The guests waiting for a free spot; a place without a route in its scene has no places in it,
    // so it takes no one when full.
    LineController& Line() { return *_line; }
    const LineController& Line() const { return *_line; }
    // A queue of points made by code, for a place without a route in its scene (tests, tools).
    void UseLine(const std::vector<Platform::Vector3>& points) {
        _line = std::make_unique<LineController>(points);
    }

protected:
    Game::Core::StateManager<Game::Core::State> _stateManager;

public:
protected:
    StationController(std::unique_ptr<EntityModel> model, PlaceWithWallsView* view,
                      Injection::Context& parent);
    // Installs the concrete controller in its context so its states find it, then injects the
    // state machine. Called last in every station's constructor.
    template <class C>
    void InstallSelf(C* self) {
        _context->InstallByType<C>(self);
        _context->InstallByType<StationController>(this);
        _injector->Inject(&_stateManager);
    }
    // Builds the buy and cash-pile spots from the view's spot views, or at the place without them.
    void MakeSpots(float buyRadius, float cashRadius, ItemView* cashView);
    void MakeLine(RouteView* route);

    GameManager* _gameManager = nullptr;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    std::unique_ptr<ItemController> _itemBuyUpdate, _itemCashPile;
    Platform::Handle<PlaceWithWallsView> _placeView;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::unique_ptr<LineController> _line =
        std::make_unique<LineController>(std::vector<Platform::Vector3>{});
    int64_t _feesPaid = 0;
    bool _disposed = false;
};

// "Hotel" + world + the type's name + number: the id every saved key of a place ends in.
std::string StationId(int world, Orl::EntityType type, int number);

}  // namespace Game::Level
