#pragma once
// Removes its object after a lifetime: back into its pool when it has one, else by destroying it.
// The lifetime starts each time the component is enabled; 0 keeps it until ForceDelete.
#include <memory>

#include "kit/pool/ZoObjectPool.h"
#include "platform/async/Routine.h"
#include "platform/engine/MonoBehaviour.h"

namespace Dask::Utils {

class AutoDeleteObject : public Platform::MonoBehaviour {
public:
    // Set by the pool's owner; an expired pool means the object is destroyed instead.
    std::weak_ptr<ZoObjectPool<AutoDeleteObject>> ObjectPool;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;

    virtual void Delete();
    // Cancels the scheduled removal and removes the object now.
    virtual void ForceDelete();

    float timeLife() const { return _timeLife; }
    void SetTimeLife(float seconds) { _timeLife = seconds; }

private:
    Platform::Async::Routine DeleteLater(float seconds);

    float _timeLife = 0;
    Platform::Async::Coroutine _scheduled;
};

}  // namespace Dask::Utils
