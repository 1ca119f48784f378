#include "kit/widgets/CutoutMaskUI.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(CutoutMaskUI);

void CutoutMaskUI::VisitFields(Platform::FieldVisitor& v) {
    Image::VisitFields(v);
    v.Field("_timeRefresh", _timeRefresh);
}

void CutoutMaskUI::Update() {
    // The fixed step, not the frame's time, on purpose: the refresh keeps a steady rhythm.
    _timeRefreshRun += Platform::Time::fixedDeltaTime();
    if (_timeRefreshRun >= _timeRefresh) {
        SetMaterialDirty();
        _timeRefreshRun = 0;
    }
}

}  // namespace Brisko::Utils
