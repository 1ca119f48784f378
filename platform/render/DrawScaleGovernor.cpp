/*
 * Picks a drawing scale from the window density and a cap, and moves that cap up or down from
 * averaged draw times fed back through Report.
 */
#include "platform/render/DrawScaleGovernor.h"

#include <algorithm>

namespace Platform {

float DrawScaleGovernor::ScaleFor(float density) const {
    // Small windows draw below the logical size; the cap only limits large densities.
    if (!(density > 0)) return 1.0f;
    return std::min(density, std::max(kMinScale, _cap));
}

void DrawScaleGovernor::Report(float density, double drawMs) {
    // Refuses negative and NaN times, which would spoil the average.
    if (!(drawMs >= 0)) return;
    _sum += drawMs;
    if (++_count < kWindow) return;
    const double avg = _sum / _count;
    // The window restarts even without a change, so samples never mix two windows.
    _sum = 0;
    _count = 0;
    const float scale = ScaleFor(density);
    if (avg > _budgetMs && scale > kMinScale) {
        _cap = std::max(kMinScale, scale - kStep);
    } else if (_cap < kMaxScale && scale < density) {
        const float next = std::min(kMaxScale, scale + kStep);
        // At scale 1 and 6 ms, the step to 1.25 projects 6 * 1.5625 = 9.375 ms, under 85% of a 12
        // ms budget (10.2), so the cap rises.
        const double projected = avg * (next * next) / (scale * scale);
        if (projected < _budgetMs * 0.85) _cap = next;
    }
}

}  // namespace Platform
