/*
 * Resizes the object's own rectangle, one axis at a time, to the minimum or preferred size that
 * LayoutUtility reports, with separate modes for width and height.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = Platform::ComponentCast<RectTransform>(transform());
    // An unconstrained axis keeps its present size, and an object without a RectTransform is left
    // alone.
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    // Axis 0 is the width and any other number counts as the height, matching the choice of mode
    // above.
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
    std::initializer_list<std::pair<const char*, FitMode>> names = {
        {"Unconstrained", FitMode::Unconstrained},
        {"MinSize", FitMode::MinSize},
        {"PreferredSize", FitMode::PreferredSize}};
    v.Enum("horizontalFit", horizontalFit, names);
    v.Enum("verticalFit", verticalFit, names);
}

REGISTER_COMPONENT(ContentSizeFitter);

}  // namespace Platform::UI
