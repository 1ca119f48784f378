#pragma once
// Holds the feedback form of the scene so that screens can ask whether the player has it open
// (the rate-us prompt waits while it is).
#include "kit/utils/ManualSingletonMono.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Dask::Localization {

class FeedbackManager : public Dask::Utils::ManualSingletonMono<FeedbackManager> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    // The form is open while its object is shown.
    bool IsFormOpen() const;
    void SetForm(Platform::GameObject* f) { form = f; }

private:
    Platform::Handle<Platform::GameObject> form;
};

}  // namespace Dask::Localization
