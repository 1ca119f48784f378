/*
 * Decides whether a world-space canvas draws, from the level's current player and camera. A
 * missing game manager or player ends the test early with no answer. A camera aimed elsewhere
 * overrides the distance test.
 */
#include "game/level/places/entities/HudCulling.h"

#include <cmath>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/characters/CameraController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

bool HudCulling::InPlayerBox(Platform::Vector3 at, Platform::Vector3 player) {
    // Height is ignored and both bounds are strict: offsets of 15 and 17 are inside, 16 and 0 are
    // not.
    return std::fabs(at.x - player.x) < kHalfWidthX && std::fabs(at.z - player.z) < kHalfDepthZ;
}

HudCulling::Answer HudCulling::CanvasShown(Platform::Vector3 at) {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    auto* player = gm ? gm->Player.Buffs() : nullptr;
    if (!player) return Answer::Unknown;
    // One camera per level, kept by the level and found again only when it goes.
    auto& camera = gm->HudCamera;
    if (!camera.Get())
        camera = Platform::Handle<CameraController>(Platform::FindObjectOfType<CameraController>());
    if (camera.Get() && !camera.Get()->IsTargetingPlayer()) return Answer::Show;
    return InPlayerBox(at, player->GetPlayerPosition()) ? Answer::Show : Answer::Hide;
}

}  // namespace Game::Level
