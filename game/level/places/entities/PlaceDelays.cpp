/*
 * Keeps the running tweens of one place so that they can be killed together. After wraps a step in
 * a delayed call and passes it to Track, and the destructor ends whatever is left through KillAll.
 */
#include "game/level/places/entities/PlaceDelays.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"

namespace Game::Level {

void PlaceDelays::After(float seconds, std::function<void()> step, bool ignoreTimeScale) {
    Track(Platform::Tweening::TweenManager::Instance().DelayedCall(
        seconds, [step = std::move(step)] { step(); }, ignoreTimeScale));
}

void PlaceDelays::Track(Platform::Tweening::TweenPtr tween) {
    if (!tween) return;
    // Finished tweens are dropped whenever a new one comes in, which keeps the list from growing
    // over a long level.
    std::erase_if(_tweens, [](const Platform::Tweening::TweenPtr& t) { return !t->IsActive(); });
    _tweens.push_back(std::move(tween));
}

void PlaceDelays::KillAll() {
    // Taken out first: a tween's kill callback may start another step on this place.
    auto tweens = std::move(_tweens);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    _tweens.clear();
    for (auto& t : tweens)
        if (t && t->IsActive()) t->Kill();
}

// Finished tweens may still be in the list, hence the count by activity; Track lets no null in, so
// each can be asked directly.
int PlaceDelays::Pending() const {
    return static_cast<int>(std::count_if(
        _tweens.begin(), _tweens.end(), [](const Platform::Tweening::TweenPtr& t) { return t->IsActive(); }));
}

}  // namespace Game::Level
