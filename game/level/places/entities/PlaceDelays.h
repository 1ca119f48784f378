#pragma once
// The timed steps of a place's purchase or upgrade that outlive the state that started them (the
// camera's visit to the reception a second after a room opens, the zoom-out after the walls' jump).
// They belong to the place and end with it: a level that unloads first never runs them.
#include <functional>
#include <vector>

#include "platform/tween/Tween.h"

namespace Game::Level {

class PlaceDelays {
public:
    PlaceDelays() = default;
    PlaceDelays(const PlaceDelays&) = delete;
    PlaceDelays& operator=(const PlaceDelays&) = delete;
    ~PlaceDelays() { KillAll(); }

    // Runs the step after the given seconds (real time unless told to follow the game's scale).
    void After(float seconds, std::function<void()> step, bool ignoreTimeScale = true);
    // A tween of the place's own (a jump) whose callbacks must not run once the place is gone.
    void Track(Platform::Tweening::TweenPtr tween);
    void KillAll();
    // Steps still waiting to run.
    int Pending() const;

private:
    std::vector<Platform::Tweening::TweenPtr> _tweens;
};

}  // namespace Game::Level
