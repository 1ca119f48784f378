#pragma once
// Runs actions once their delay has passed, checked whenever it is ticked. Reads the engine's scaled
// time through a time source so that it stands on its own.
#include <functional>
#include <vector>

#include "kit/core/IDisposable.h"

namespace Game::Utilities {

class TimerDelayer : public Game::Core::IDisposable {
public:
    using TimeSource = std::function<double()>;

    struct DelayItem {
        double ActionTime = 0;
        std::function<void()> _action;
    };

    // Default source: Platform::Clock.
    TimerDelayer();
    explicit TimerDelayer(TimeSource time);

    void DelayAction(double delay, std::function<void()> action);
    // Runs every due item; returns whether items are still waiting.
    bool Tick();
    void Reset();
    void Dispose() override { Reset(); }

    std::size_t Count() const { return _items.size(); }

private:
    double Now() const;

    TimeSource _time;
    std::vector<DelayItem> _items;
};

}  // namespace Game::Utilities
