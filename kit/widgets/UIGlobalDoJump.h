#pragma once
// Reward flights: each call takes one icon from the pool and hands the flight to it, so several
// can fly at once.
#include <functional>

#include "kit/pool/BriskoObjectPool.h"
#include "kit/widgets/UIGlobalDoJumpItem.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::UI {

class UIGlobalDoJump : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    Platform::Async::Task<void> PlayAsync(ItemInfo info, Platform::Vector2 screenPoint,
                                          std::function<void()> onDone);
    Platform::Async::Task<void> PlayAsync(UIIcon::SpritePtr sprite, int count, Platform::Vector2 from,
                                          Platform::Vector2 to);
    // Routines run on this object; await the result to wait for the landing.
    Platform::Async::Coroutine Play(ItemInfo info, Platform::Vector2 screenPoint);
    Platform::Async::Coroutine Play(UIIcon::SpritePtr sprite, int count, Platform::Vector2 from,
                                    Platform::Vector2 to);

    void SetPool(Utils::BriskoObjectPool* pool) { _pool = pool; }
    Utils::BriskoObjectPool* Pool() const { return _pool.Get(); }

private:
    UIGlobalDoJumpItem* NextIcon();

    Platform::Handle<Utils::BriskoObjectPool> _pool;
};

}  // namespace Brisko::UI
