#pragma once
// A garage beside the car park: hidden until its area is bought and the world's progress reaches its
// target, then bought on its spot in steps (or with gems), then upgraded level by level on the same
// spot. It earns nothing itself: each car the car park checks in pays the garage's entrance fee into
// the car park's cash and drives in through the garage's door. The first garage opens the car park.
#include <memory>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityController.h"
#include "game/level/places/entities/ItemController.h"
#include "game/level/places/parking/GaraView.h"
#include "game/level/places/rooms/RoomModel.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Tween.h"

namespace Game::Level {

// The garage's states (GaraStates.h): what each is given lives on their common base.
class GaraState;

class GaraController : public EntityController {
public:
    GaraController(GaraView* view, const Game::Config::ParkingConfig& config, int world,
                   Injection::Context& parent);
    ~GaraController() override;

    // Starts the state machine (after every area and garage of the level exists).
    void Initialize();
    void Dispose() override;

    GaraView* View() const { return _view.Get(); }
    // The garage's room model under the base's name; a caller holding the garage as an
    // EntityController reads the same object as its common part.
    RoomModel& Model;
    const Game::Config::ParkingConfig& Config() const { return _config; }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    Platform::Transform* Transform() const override;
    Platform::Vector3 GetPosition() const override;
    // The fee one car pays at check-in, of the garage's current level.
    int EntranceFee() const;
    // Bought: the car park runs once the first garage is.
    bool IsAvailable() const { return Model.IsPurchased; }

    // The door folds up for a car and back down after it.
    void OpenDoor();
    void CloseDoor();
    bool IsDoorOpen() const { return _doorOpen; }

    void ShowHud(bool shown);
    void ShowMeshes(bool shown);

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    GaraState* CurrentState() const { return _stateManager.Current(); }

    static constexpr float kDoorTime = 0.7f;

private:
    Platform::Tweening::TweenPtr TweenDoor(float scaleY);

    Game::Core::StateManager<GaraState> _stateManager;
    RoomModel* _model;
    Game::Config::ParkingConfig _config;
    Platform::Handle<GaraView> _view;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    // The door's closing tween, stopped when a car opens the door again before it has shut.
    Platform::Tweening::TweenPtr _tweenDoor;
    float _doorScaleY = 1;
    bool _doorOpen = false;
    bool _disposed = false;
};

}  // namespace Game::Level
