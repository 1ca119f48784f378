#pragma once
// Fly-up texts, one pooled item each.
#include "kit/pool/BriskoObjectPool.h"
#include "kit/widgets/UIGlobalFlyupItem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::UI {

class UIGlobalFlyup : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // The fly-up item that plays, or none when the pool gives none.
    UIGlobalFlyupItem* Play(ItemInfo info, Platform::Vector2 screenPoint);

    void SetPool(Utils::BriskoObjectPool* pool) { _pool = pool; }

private:
    Platform::Handle<Utils::BriskoObjectPool> _pool;
};

}  // namespace Brisko::UI
