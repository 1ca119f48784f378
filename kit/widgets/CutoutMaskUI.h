#pragma once
// An image that draws only outside the mask it sits under: its material's stencil comparison is
// "not equal". The material is requested again every _timeRefresh seconds of fixed time steps.
#include "platform/ui/Image.h"

namespace Brisko::Utils {

class CutoutMaskUI : public Platform::UI::Image {
public:
    // The stencil comparison "not equal".
    static constexpr int kStencilCompNotEqual = 6;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    // The material property "_StencilComp" of the material the image renders with.
    int StencilComp() const { return kStencilCompNotEqual; }
    // How many times the material was marked dirty (requested again).
    int MaterialDirtyCount() const { return _materialDirtyCount; }
    void SetMaterialDirty() { ++_materialDirtyCount; }

private:
    float _timeRefresh = 0.1f;
    float _timeRefreshRun = 0;
    int _materialDirtyCount = 0;
};

}  // namespace Brisko::Utils
