#pragma once
// Which world-space canvases draw while the camera follows the player: only those within 16 units
// of the player along x and 18 along z. When the camera shows something else (a pan, a tutorial)
// every canvas draws. The place HUDs, billboards and fill bars ask it on one frame in five.
#include "platform/engine/Vector.h"

namespace Game::Level {

class HudCulling {
public:
    static constexpr float kHalfWidthX = 16.0f;
    static constexpr float kHalfDepthZ = 18.0f;
    // Strictly inside the box around the player.
    static bool InPlayerBox(Platform::Vector3 at, Platform::Vector3 player);
    // Whether a canvas at this point draws now; nothing is known (no level, no player) yet: no answer.
    enum class Answer { Unknown, Show, Hide };
    static Answer CanvasShown(Platform::Vector3 at);
};

}  // namespace Game::Level
