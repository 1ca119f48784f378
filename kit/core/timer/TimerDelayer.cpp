#include "kit/core/timer/TimerDelayer.h"

#include "platform/engine/Clock.h"

namespace Game::Utilities {

TimerDelayer::TimerDelayer() = default;

TimerDelayer::TimerDelayer(TimeSource time) : _time(std::move(time)) {}

double TimerDelayer::Now() const {
    return _time ? _time() : Platform::Clock::NowSeconds();
}

void TimerDelayer::DelayAction(double delay, std::function<void()> action) {
    _items.push_back(DelayItem{Now() + delay, std::move(action)});
}

bool TimerDelayer::Tick() {
    std::size_t i = 0;
    while (i < _items.size()) {
        if (Now() > _items[i].ActionTime) {
            // Out of the list before it runs: the action may delay more actions or reset the delayer.
            auto action = std::move(_items[i]._action);
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
            if (action) action();
        } else {
            ++i;
        }
    }
    return !_items.empty();
}

void TimerDelayer::Reset() {
    _items.clear();
}

}  // namespace Game::Utilities
