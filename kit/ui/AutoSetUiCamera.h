#pragma once
// Gives a canvas the UI root's camera when it has none: canvases made from templates before the
// root's camera was set would otherwise stay without one.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Canvas.h"

namespace Dask::UI {

class AutoSetUiCamera : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override { Setup(); }
    // A canvas that already has a camera is left alone.
    void Setup();

private:
    Platform::Handle<Platform::UI::Canvas> canvas;
};

}  // namespace Dask::UI
