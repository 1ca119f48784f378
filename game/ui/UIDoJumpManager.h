#pragma once
// The reward flight: a number of item icons pop out around a point of the interface and fly to a
// target (usually a counter), while input, the joystick and the level camera are held still.
#include <functional>
#include <optional>

#include "game/ui/UIDoJump.h"
#include "kit/pool/BriskoObjectPool.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"

namespace Game::UI {

class UIDoJumpManager : public Dask::Utils::ManualSingletonMono<UIDoJumpManager> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // Starts the flight and returns at once; onCompelete runs when the longest flight time is
    // over. A count of 0 or less blocks nothing and only runs the callback.
    void Play(const PathSetting& pathSetting, std::function<void()> onCompelete = {},
              std::optional<JumpSetting> jumpSetting = std::nullopt);

    void SetPool(Brisko::Utils::BriskoObjectPool* pool) { _pool = pool; }
    void SetJoystick(Platform::Behaviour* joystick) { _joyStick = joystick; }

private:
    Platform::Async::Task<void> PlayAsync(PathSetting pathSetting, std::function<void()> onCompelete,
                                          JumpSetting jumpSetting);

    Platform::Handle<Brisko::Utils::BriskoObjectPool> _pool;
    // The level's joystick: switched off for the flight.
    Platform::Handle<Platform::Behaviour> _joyStick;
};

}  // namespace Game::UI
