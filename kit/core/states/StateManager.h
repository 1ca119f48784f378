#pragma once
// Owns the current state of a machine: a switch injects the incoming state, disposes the outgoing one,
// initialises the incoming one and raises CHANGE_STATE.
//
// A replaced state is destroyed only at the next drain of the main-thread queue, not inside the switch:
// states switch the machine from their own tick handlers and Initialize, and must be able to return.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "kit/core/Log.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/TypeName.h"
#include "platform/engine/MainThread.h"

namespace Game::Core {

template <class T>
class StateManager : public IDisposable, public Injection::Injectable {
public:
    StateManager() { _statesMap.reserve(10); }
    ~StateManager() override = default;

    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // Raised with the state that is current once a switch has finished.
    Event<T*> CHANGE_STATE() { return Event<T*>(_onChangeState); }

    T* Current() const { return _state; }

    // Makes the given state current without injecting it. None stops the machine: the old state is
    // disposed and nothing is initialised.
    void SetCurrent(std::unique_ptr<T> value) {
        T* raw = value.get();
        Write(raw, std::move(value));
    }

    // A new state object for this switch: injected first (a missing dependency throws before the old
    // state is touched), then made current.
    template <class S>
    requires std::is_base_of_v<T, S>
    void SwitchToState(std::unique_ptr<S> state) {
        if (!state) throw std::invalid_argument("SwitchToState needs a state");
        InjectState(state.get());
        std::unique_ptr<T> owned(std::move(state));
        T* raw = owned.get();
        Write(raw, std::move(owned));
    }

    // The one state of type S of this machine, created on first use and kept between visits.
    template <class S>
    requires std::is_base_of_v<T, S>
    void SwitchToState() {
        auto& slot = _statesMap[std::type_index(typeid(S))];
        if (!slot) slot = std::make_unique<S>();
        T* state = slot.get();
        InjectState(state);
        Write(state, nullptr);
    }

    void Dispose() override {
        T* current = _state;
        _state = nullptr;
        if (current != nullptr) current->Dispose();
        Retire(std::move(_ownedState));
        for (auto& [type, state] : _statesMap) Retire(std::move(state));
        _statesMap.clear();
    }

private:
    void InjectState(T* state) {
        if (_injector == nullptr)
            throw std::logic_error("StateManager of " + Utilities::TypeName<T>() + " was never injected");
        _injector->Inject(state);
    }

    void Write(T* value, std::unique_ptr<T> owned) {
        static_assert(std::is_base_of_v<State, T>, "states derive from State");
        if (_state != nullptr) _state->Dispose();
        Retire(std::move(_ownedState));
        _state = value;
        _ownedState = std::move(owned);
        Log::Info("Change state " + (value != nullptr ? Utilities::TypeName(typeid(*value)) : std::string()));
        if (value == nullptr) {
            _onChangeState.Invoke(_state);
            return;
        }
        value->Initialize();
        _onChangeState.Invoke(_state);
    }

    static void Retire(std::unique_ptr<T> state) {
        if (!state) return;
        Platform::MainThread::Post([retired = std::shared_ptr<T>(std::move(state))] {});
    }

    OneListener<T*> _onChangeState;
    Injection::Injector* _injector = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<T>> _statesMap;
    T* _state = nullptr;
    std::unique_ptr<T> _ownedState;

    INJECT_FIELDS(_injector)
};

// The wiring every entity controller with a state machine follows: a child context of the given one
// that holds the controller and its own injector, and a state machine injected from it, so states see
// the controller, the child injector and whatever the parent held when the controller was made.
template <class TState>
class StateController : public IDisposable {
protected:
    explicit StateController(Injection::Context& parent)
        : _context(&parent), _injector(std::make_shared<Injection::Injector>(_context)) {}

    // Call from the most-derived constructor: installs the controller under Self (and under Declared,
    // its declared controller type, when that differs), the injector, and injects the state machine.
    template <class Self, class Declared = Self>
    void WireStates(Self* self) {
        _context.InstallByType<Self>(self);
        if constexpr (!std::is_same_v<Self, Declared>) _context.InstallByType<Declared>(self);
        _context.Install(_injector);
        _injector->Inject(&stateManager);
    }

    Injection::Context _context;
    std::shared_ptr<Injection::Injector> _injector;

public:
    StateManager<TState> stateManager;

    template <class S>
    void SwitchToState(std::unique_ptr<S> state) {
        stateManager.SwitchToState(std::move(state));
    }

    Injection::Context& GetContext() { return _context; }

    void Dispose() override { stateManager.Dispose(); }
};

}  // namespace Game::Core
