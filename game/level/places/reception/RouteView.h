#pragma once
// A queue route of the scene: its child transforms, in order, are the places of the queue, the first
// one at the desk. The marker colour and size are for whoever draws the route while authoring it.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class RouteView : public Platform::MonoBehaviour {
public:
    // The points set in the scene; the children (in order) when none are set.
    std::vector<Platform::Transform*> Points() const;
    Platform::Color RayColor() const { return _rayColor; }
    float SphereSize() const { return _sphereSize; }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Color _rayColor{0, 0, 0, 1};
    float _sphereSize = 0.1f;
    std::vector<Platform::Handle<Platform::Transform>> _points;
    // The transforms an authoring pass gathered below the route (itself excluded).
    std::vector<Platform::Handle<Platform::Transform>> _theArray;
};

}  // namespace Game::Level
