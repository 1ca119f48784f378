#pragma once
// Turns a world-space canvas to face the screen. Like the place HUDs, it works on one frame in
// five, with a random phase per object, so a world's billboards spread their work.
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class Billboard : public Platform::MonoBehaviour {
public:
    void Awake() override;
    void LateUpdate() override;
    // Faces the main camera now.
    void Face();

private:
    int _randomIdx = 0;
    bool _faced = false;
};

}  // namespace Game::Level
