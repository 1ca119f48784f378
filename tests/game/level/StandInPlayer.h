#pragma once
// The player as the level's places and staff see him: where he stands; he has no buffs.
#include "game/level/characters/PlayerControllerFwd.h"
#include "platform/engine/Vector.h"

namespace LevelTest {

class StandInPlayer : public Game::Level::IPlayerBuffs {
public:
    StandInPlayer() = default;
    explicit StandInPlayer(Platform::Vector3 at) : position(at) {}
    Platform::Vector3 position{};
    Platform::Vector3 GetPlayerPosition() const override { return position; }
    int GetRemainBuffTime() const override { return 0; }
    void SetRemainBuffTime(int) override {}
    int GetRemainBuffCarryTime() const override { return 0; }
    void GetBuffedSpeedUnicornOnly() override {}
};

}  // namespace LevelTest
