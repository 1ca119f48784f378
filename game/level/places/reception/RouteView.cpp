/*
 * Resolves a queue route into its ordered places and exposes its fields to the visitor.
 */
#include "game/level/places/reception/RouteView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(RouteView);

std::vector<Platform::Transform*> RouteView::Points() const {
    std::vector<Platform::Transform*> out;
    for (auto& p : _points)
        if (auto* t = p.Get()) out.push_back(t);
    // Unresolved points are skipped above, so one live point out of three still wins over the
    // children.
    if (out.empty())
        for (auto* child : transform()->children()) out.push_back(child);
    return out;
}

void RouteView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_rayColor", _rayColor).Field("_sphereSize", _sphereSize).Field("_points", _points);
    v.Field("_theArray", _theArray);
}

}  // namespace Game::Level
