#pragma once
// Clipping to a rectangle: what lies outside is neither drawn nor hit. Mask clips to its graphic
// (shown or not); RectMask2D clips to its rectangle without needing a graphic.
#include "platform/engine/Behaviour.h"

namespace Platform::UI {

class Mask : public Platform::Behaviour {
public:
    bool showMaskGraphic = true;
    void VisitFields(FieldVisitor& v) override;
};

class RectMask2D : public Platform::Behaviour {
public:
    void VisitFields(FieldVisitor&) override {}
};

}  // namespace Platform::UI
