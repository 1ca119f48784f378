#pragma once
// Marks an instance made by a BriskoObjectPool; the instance goes back to its pool by itself
// whenever its object is deactivated.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::Utils {

class BriskoObjectPool;

class BriskoObjectPoolItem : public Platform::MonoBehaviour {
public:
    void Init(BriskoObjectPool* pool);
    BriskoObjectPool* poolManager() const { return _poolManager.Get(); }
    // True while the item sits in its pool's inactive stack.
    bool IsPooled() const { return _pooled; }

    void OnDisable() override;

private:
    friend class BriskoObjectPool;
    Platform::Handle<BriskoObjectPool> _poolManager;
    bool _pooled = false;
};

}  // namespace Brisko::Utils
