#pragma once
// Alpha, interactivity and hit blocking for a whole subtree. Groups multiply down the hierarchy
// until one ignores its parents.
#include "platform/engine/Behaviour.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {

class CanvasGroup : public Platform::Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values of the enabled groups on t and above it.
    static float GroupAlpha(const Platform::Transform* t);
    static bool AllowsInteraction(const Platform::Transform* t);
    static bool AllowsRaycasts(const Platform::Transform* t);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace Platform::UI
