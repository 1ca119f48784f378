#pragma once
// The level module of one kind of station (toilet blocks, saunas and tea rooms, foot massages, the
// restaurant): it builds the stations from their views, registers them with the level, and while
// the player walks past a spot of a bought station that waits for a supply, asks the supply
// logistics to hand it one. The kind says what differs: its view, station and spot types, how its
// stations are built and let go, which spot is nearest, how often it looks and what it asks for.
//
// A Kind provides:
//   View, Station, Spot                       the types
//   kTick: EveryHalfSecond (on TICK, once 0.5 s have gathered since the last request) or
//          OncePerSecond (on ONE_SECOND_TICK)
//   kNeedsView: without a view the module does nothing at all (not even look for spots)
//   Build(module), Release(module)            the stations' creation and disposal
//   FindNearest(module, player) -> Spot*      the spot a request would be for
//   Ask(gameManager, spot)                    the request
#include <memory>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/places/LevelView.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

enum class StationTick { EveryHalfSecond, OncePerSecond };

template <class Kind>
class StationModule : public Module<typename Kind::View> {
public:
    using ViewType = typename Kind::View;
    using Station = typename Kind::Station;
    using Spot = typename Kind::Spot;

    explicit StationModule(ViewType* view) : Module<ViewType>(view) {}
    ~StationModule() override { Dispose(); }

    void Initialize() override {
        if (Kind::kNeedsView && !this->_view) return;
        Kind::Build(*this);
        Tick() += {this, &StationModule::OnDropItem};
        _subscribed = true;
    }

    void Dispose() override {
        if (_disposed) return;
        _disposed = true;
        if (!_gameManager) return;
        if (_subscribed && _timer) Tick() -= {this, &StationModule::OnDropItem};
        Kind::Release(*this);
    }

    ViewType* View() const { return this->_view; }
    // The spot a request would be for now, were the player there; none when none is in reach.
    Spot* FindNearest(Platform::Vector3 player) const { return Kind::FindNearest(*this, player); }
    float Counter() const { return _counter; }

    void OnDropItem() {
        if constexpr (Kind::kTick == StationTick::EveryHalfSecond) {
            _counter += static_cast<float>(_timer->DeltaTime());
            if (_counter < 0.5f) return;
        }
        auto* buffs = _gameManager->Player.Buffs();
        if (!buffs) return;
        Spot* spot = FindNearest(buffs->GetPlayerPosition());
        if (!spot || spot->IsAvailable()) return;
        _counter = 0;
        Kind::Ask(*_gameManager, spot);
    }

    // What the kind's Build, Release and FindNearest work with.
    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;
    Injection::Context* _context = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    Game::Core::Timer* _timer = nullptr;
    std::vector<std::unique_ptr<Station>> _stations;

protected:
    void InjectFields(Injection::Context& context) override {
        _gameManager = &context.Get<GameManager>();
        _config = &context.Get<Game::Config::GameConfig>();
        _timer = &context.Get<Game::Core::Timer>();
        _context = context.TryGet<Injection::Context>();
        if (!_context) _context = &context;
        _levelView = context.TryGet<LevelView>();
    }

private:
    Game::Core::Event<> Tick() {
        return Kind::kTick == StationTick::EveryHalfSecond ? _timer->TICK() : _timer->ONE_SECOND_TICK();
    }

    float _counter = 0;
    bool _subscribed = false;
    bool _disposed = false;
};

}  // namespace Game::Level
