#pragma once
// A queue route of the scene: its child transforms, in order, are the places of the queue, the first
// one at the desk.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class RouteView : public Platform::MonoBehaviour {
public:
    // The points set in the scene; the children (in order) when none are set.
    std::vector<Platform::Transform*> Points() const;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    std::vector<Platform::Handle<Platform::Transform>> _points;
};

}  // namespace Game::Level
