#pragma once
// Walks its object along a planned path on the current NavGrid: straight steering from waypoint
// to waypoint at `speed`, turning toward the way ahead at `angularSpeed` degrees a second. Plans
// are made at once (pathPending is never left set across a frame), and a new destination reuses
// the path buffer.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"

namespace Platform {

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float angularSpeed = 720.0f;
    float stoppingDistance = 0.05f;

    // False (and no path) when the destination cannot be reached.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return _destination; }
    void ResetPath();
    bool isStopped() const { return _stopped; }
    void SetIsStopped(bool stopped) { _stopped = stopped; }
    bool pathPending() const { return false; }
    bool hasPath() const { return _next < _path.size(); }
    // Along the rest of the path; 0 when there is none.
    float remainingDistance() const;
    Vector3 velocity() const { return _velocity; }
    const std::vector<Vector3>& path() const { return _path; }

    // Moves by dt seconds (the frame loop calls it through Update).
    void Step(float dt);

    void Update() override;
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Vector3> _path;
    size_t _next = 0;
    Vector3 _destination{};
    Vector3 _velocity{};
    bool _stopped = false;
};

}  // namespace Platform
