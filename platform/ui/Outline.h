#pragma once
// An outline around a label's glyphs: the same glyphs drawn four times behind the label, shifted
// by effectDistance in its rectangle's units, in effectColor. Ignored on anything but a Text.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace Platform::UI {

class Outline : public Platform::Behaviour {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;  // the label's alpha also fades the outline

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace Platform::UI
