/*
 * Takes an item from the pool for each fly-up, starts its routine and returns it, or logs an error
 * and returns null.
 */
#include "kit/widgets/UIGlobalFlyup.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIGlobalFlyup);

void UIGlobalFlyup::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_pool", _pool);
}

UIGlobalFlyupItem* UIGlobalFlyup::Play(ItemInfo info, Platform::Vector2 screenPoint) {
    Utils::BriskoObjectPool* pool = _pool.Get();
    Utils::BriskoObjectPoolItem* pooled = pool ? pool->Get() : nullptr;
    UIGlobalFlyupItem* item = pooled ? pooled->GetComponent<UIGlobalFlyupItem>() : nullptr;
    if (!item) {
        Game::Log::Error("[UIGlobalFlyup] the pool gives no fly-up item");
        if (pooled) pooled->gameObject()->SetActive(false);
        return nullptr;
    }
    // Started on the item itself, so several fly-ups run independently and switching one off ends
    // only its own routine.
    item->StartCoroutine(item->Play(std::move(info), screenPoint));
    return item;
}

}  // namespace Brisko::UI
