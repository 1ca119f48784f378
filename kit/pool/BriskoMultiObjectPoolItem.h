#pragma once
// Marks an instance made by a BriskoMultiObjectPool, with the index it was made for; returns to
// its pool by itself whenever its object is deactivated.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::Utils {

class BriskoMultiObjectPool;

class BriskoMultiObjectPoolItem : public Platform::MonoBehaviour {
public:
    void Init(int idx, BriskoMultiObjectPool* pool);
    int Idx() const { return _idx; }
    BriskoMultiObjectPool* poolManager() const { return _poolManager.Get(); }
    bool IsPooled() const { return _pooled; }

    void OnDisable() override;

private:
    friend class BriskoMultiObjectPool;
    int _idx = -1;
    Platform::Handle<BriskoMultiObjectPool> _poolManager;
    bool _pooled = false;
};

}  // namespace Brisko::Utils
