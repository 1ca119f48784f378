#pragma once
// The world's VIP guest: now and then he walks in to his waiting place and waits there up to 180 s.
// Greeted (the reward popup granted, or the pet or automatic play reaching him), he walks to room
// number 0 dropping cash notes, bathes, tips the room and walks out dropping cash again; left
// alone he walks out without paying. His delayed steps live in his states and end with them, and
// the states end when the level unloads (Dispose).
#include <functional>
#include <memory>

#include "game/level/characters/guests/UnitModel.h"
#include "game/level/characters/vip/VIPView.h"
#include "game/level/places/bonus/IAdsRewardPopup.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/seams/Seam.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"

namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}

namespace Game::Level {

class VIPState;
class RoomController;

class VIPController {
public:
    VIPController(VIPView* view, Injection::Context& parent);
    ~VIPController();
    VIPController(const VIPController&) = delete;
    VIPController& operator=(const VIPController&) = delete;

    // A note is to fly from start to end on the floor carrying value (the cash module listens).
    Game::Core::Event<Platform::Vector3, Platform::Vector3, int> DROP_MONEY() {
        return Game::Core::Event<Platform::Vector3, Platform::Vector3, int>(_dropMoney);
    }
    // Seconds he will still wait, once a second while he waits.
    Game::Core::Event<int> TIMER_WAIT_RUN() { return Game::Core::Event<int>(_timerWaitRun); }
    // True when he starts waiting, false when the wait ends.
    Game::Core::Event<bool> VIP_WAIT() { return Game::Core::Event<bool>(_vipWait); }
    // The first VIP's entrance walk has ended (the tutorial hand).
    Game::Core::Event<> VIP_HAND_TUT() { return Game::Core::Event<>(_vipHandTut); }

    VIPView* View() const { return _view.Get(); }
    VIPUnitView* UnitView() const { return _unitView.Get(); }
    Unit::UnitModel& Model() { return _unitModel; }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    Platform::Vector3 InitialPosition{};

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (_disposed) return;
        _stateManager.SwitchToState(std::move(state));
    }
    VIPState* CurrentState() const { return _stateManager.Current(); }

    // He stands at his place waiting to be greeted.
    bool IsVIPWaiting() const;
    // The reward popup for him is open: its answer decides, so the pet and automatic play leave
    // him alone meanwhile.
    bool IsPopupOpen() const { return _popupOpen; }
    void SetPopupOpen(bool open) { _popupOpen = open; }
    // Waiting and no popup open: what the pet and automatic play ask before greeting him.
    bool CanBeWelcomed() const { return IsVIPWaiting() && !_popupOpen; }
    // Greeted: the daily quest, the tutorial step, and the walk to room number 0 dropping cash.
    void Welcome();
    // The last room numbered 0 of the level; none when the world has none.
    RoomController* FindVIPRoom() const;

    void FireDropMoney(int value);
    void FireTimerWaitRun(int seconds) { _timerWaitRun.Invoke(seconds); }
    void FireWait(bool isStart) { _vipWait.Invoke(isStart); }
    void FireVipHandTut() { _vipHandTut.Invoke(); }

    // The reward popup he is offered in (as the VIP customer kind); it answers (granted, paid with
    // gems) when it closes.
    using PopupClosed = Game::Level::IAdsRewardPopup::Closed;
    static Dask::Core::Seam<Game::Level::IAdsRewardPopup> RewardPopup;

    void Dispose();

private:
    Platform::Handle<VIPView> _view;
    Platform::Handle<VIPUnitView> _unitView;
    Unit::UnitModel _unitModel;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    Game::Core::StateManager<VIPState> _stateManager;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    GameManager* _gameManager = nullptr;
    bool _popupOpen = false;
    bool _disposed = false;
    Game::Core::OneListener<Platform::Vector3, Platform::Vector3, int> _dropMoney;
    Game::Core::OneListener<int> _timerWaitRun;
    Game::Core::OneListener<bool> _vipWait;
    Game::Core::OneListener<> _vipHandTut;
};

}  // namespace Game::Level
