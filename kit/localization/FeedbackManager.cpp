/*
 * Keeps a handle to the feedback form and reports whether it is showing.
 */
#include "kit/localization/FeedbackManager.h"

#include "platform/engine/FieldVisitor.h"

namespace Dask::Localization {

REGISTER_COMPONENT(FeedbackManager);

void FeedbackManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("form", form);
}

bool FeedbackManager::IsFormOpen() const {
    const auto* f = form.Get();
    // A form under a hidden parent counts as closed, and so does a missing one.
    return f && f->activeInHierarchy();
}

}  // namespace Dask::Localization
