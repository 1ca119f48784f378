/*
 * Gives each reward flight its own pooled icon and forwards the arguments to it. The four entry
 * points differ in what flies (an item or a plain sprite) and in what the caller gets to wait on,
 * a task or a coroutine. All of them go through NextIcon, and without an icon they return
 * something already finished or empty instead of failing.
 */
#include "kit/widgets/UIGlobalDoJump.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIGlobalDoJump);

void UIGlobalDoJump::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_pool", _pool);
}

UIGlobalDoJumpItem* UIGlobalDoJump::NextIcon() {
    Utils::BriskoObjectPool* pool = _pool.Get();
    Utils::BriskoObjectPoolItem* pooled = pool ? pool->Get() : nullptr;
    UIGlobalDoJumpItem* icon = pooled ? pooled->GetComponent<UIGlobalDoJumpItem>() : nullptr;
    if (!icon) {
        Game::Log::Error("[UIGlobalDoJump] the pool gives no flying icon");
        // An object without the icon component is switched off again, so it does not stay active
        // in the scene.
        if (pooled) pooled->gameObject()->SetActive(false);
    }
    return icon;
}

Platform::Async::Task<void> UIGlobalDoJump::PlayAsync(ItemInfo info, Platform::Vector2 screenPoint,
                                                      std::function<void()> onDone) {
    if (UIGlobalDoJumpItem* icon = NextIcon())
        return icon->PlayAsync(std::move(info), screenPoint, std::move(onDone));
    // A caller that awaits this goes on at once; onDone is not called, because no flight took
    // place.
    return Platform::Async::Task<void>::CompletedTask();
}

Platform::Async::Task<void> UIGlobalDoJump::PlayAsync(UIIcon::SpritePtr sprite, int count,
                                                      Platform::Vector2 from, Platform::Vector2 to) {
    if (UIGlobalDoJumpItem* icon = NextIcon()) return icon->PlayAsync(std::move(sprite), count, from, to);
    return Platform::Async::Task<void>::CompletedTask();
}

Platform::Async::Coroutine UIGlobalDoJump::Play(ItemInfo info, Platform::Vector2 screenPoint) {
    if (UIGlobalDoJumpItem* icon = NextIcon())
        return StartCoroutine(icon->Play(std::move(info), screenPoint));
    return {};
}

Platform::Async::Coroutine UIGlobalDoJump::Play(UIIcon::SpritePtr sprite, int count, Platform::Vector2 from,
                                                Platform::Vector2 to) {
    if (UIGlobalDoJumpItem* icon = NextIcon())
        return StartCoroutine(icon->Play(std::move(sprite), count, from, to));
    return {};
}

}  // namespace Brisko::UI
