#pragma once
// Sizes its own rectangle to its layout's minimum or preferred size (of a text, say, or of a
// layout group holding rows).
#include "platform/engine/Behaviour.h"
#include "platform/ui/ILayoutElement.h"

namespace Platform::UI {

// A controller that sets its own rectangle's size (runs before the object's other controllers).
class ILayoutSelfController : public ILayoutController {};

enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Platform::Behaviour, public ILayoutSelfController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void VisitFields(FieldVisitor& v) override;

private:
    void Fit(int axis);
};

}  // namespace Platform::UI
