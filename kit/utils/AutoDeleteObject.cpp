/*
 * Enabling starts a timed routine that ends in Delete; ForceDelete stops the routine and calls
 * Delete at once, so both share the choice between pool and destruction.
 */
#include "kit/utils/AutoDeleteObject.h"

#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Dask::Utils {

REGISTER_COMPONENT(AutoDeleteObject);

void AutoDeleteObject::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_timeLife", _timeLife);
}

void AutoDeleteObject::OnEnable() {
    if (_timeLife > 0) _scheduled = StartCoroutine(DeleteLater(_timeLife));
}

Platform::Async::Routine AutoDeleteObject::DeleteLater(float seconds) {
    co_await Platform::Async::WaitForSeconds(seconds);
    Delete();
}

void AutoDeleteObject::Delete() {
    if (auto pool = ObjectPool.lock()) {
        pool->Remove(this);
        return;
    }
    Platform::Object::Destroy(gameObject());
}

void AutoDeleteObject::ForceDelete() {
    // Stopped first, so a pending removal cannot fire later on an object that is already back in
    // the pool.
    StopCoroutine(_scheduled);
    _scheduled = {};
    Delete();
}

}  // namespace Dask::Utils
