#pragma once
// One cash note in flight or lying somewhere: its view from the pool and its own state machine.
// The cash module decides where it goes and takes it back when REMOVE_CASH is raised.
#include <functional>
#include <memory>

#include "game/level/characters/cash/CashView.h"
#include "kit/core/IDisposable.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/states/StateManager.h"
#include "kit/core/timer/OneListener.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

class CashController;

class CashState : public Game::Core::State {
protected:
    CashController* _cash = nullptr;
    INJECT_FIELDS(_cash)
};

class CashController : public Game::Core::IDisposable {
public:
    CashController(CashView* view, Platform::Vector3 position, Injection::Context& parent);
    ~CashController() override;
    CashController(const CashController&) = delete;
    CashController& operator=(const CashController&) = delete;

    Game::Core::Event<CashController*> REMOVE_CASH() {
        return Game::Core::Event<CashController*>(_removeCash);
    }

    // Empty once the pooled object is gone (the level unloaded under the note).
    CashView* View() const { return _view.Get(); }
    Platform::Transform* Transform() const;
    Platform::Transform* Rotation() const;
    // Cash a floor note is worth (0 for every other note).
    int val = 0;

    void Idle();
    void FlyToPlayer(float delay);
    void FlyToFloor(Platform::Vector3 end, std::function<void()> onComplete);
    void FlyToPile(Platform::Vector3 end);
    void FlyToPileMessy(Platform::Transform* flyDirection);
    void FlyToRemove(Platform::Vector3 end);

    void FireRemoveCash() { _removeCash.Invoke(this); }
    CashState* CurrentState() const { return _stateManager.Current(); }
    bool IsDisposed() const { return _disposed; }
    void Dispose() override;

private:
    Platform::Handle<CashView> _view;
    Game::Core::OneListener<CashController*> _removeCash;
    std::unique_ptr<Injection::Context> _context;
    std::shared_ptr<Injection::Injector> _injector;
    Game::Core::StateManager<CashState> _stateManager;
    bool _disposed = false;
};

}  // namespace Game::Level
