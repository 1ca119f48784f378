/*
 * Moves an agent along waypoints at a fixed speed and turns it toward its heading at a limited
 * rate. SetDestination fills _path from the current grid, or with the bare target when no grid is
 * set, and _next marks the first waypoint not yet reached. Update passes the frame time to Step,
 * which advances _next and clears the path after the last waypoint.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavGrid.h"

namespace Platform {

REGISTER_COMPONENT(NavMeshAgent);

bool NavMeshAgent::SetDestination(Vector3 target) {
    _next = 0;
    _destination = target;
    const Vector3 from = transform()->position();
    if (NavGrid* grid = NavGrid::Current()) {
        if (!grid->FindPath(from, target, _path)) return false;
    } else {
        _path.clear();
        _path.push_back(target);
    }
    // Waypoints take the agent's own height; Step measures and moves on x-z only.
    for (auto& p : _path) p.y = from.y;
    return true;
}

void NavMeshAgent::ResetPath() {
    _path.clear();
    _next = 0;
    _velocity = {};
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0;
    Vector3 at = transform()->position();
    float sum = 0;
    for (size_t i = _next; i < _path.size(); ++i) {
        sum += Vector3::Distance({at.x, 0, at.z}, {_path[i].x, 0, _path[i].z});
        at = _path[i];
    }
    return sum;
}

void NavMeshAgent::Step(float dt) {
    _velocity = {};
    if (_stopped || !hasPath() || !(dt > 0)) return;
    Transform* t = transform();
    Vector3 p = t->position();
    float budget = speed * dt;
    Vector3 heading{};
    // One step may pass several waypoints: at speed 3.5 and dt 0.1 the budget is 0.35, so a
    // waypoint 0.2 away leaves 0.15 for the next leg.
    while (budget > 0 && hasPath()) {
        const Vector3 w = _path[_next];
        Vector3 d{w.x - p.x, 0, w.z - p.z};
        const float len = d.magnitude();
        const bool last = _next + 1 == _path.size();
        if (len <= budget || (last && len <= stoppingDistance)) {
            p.x = w.x;
            p.z = w.z;
            budget -= len;
            if (len > 1e-5f) heading = d / len;
            ++_next;
            continue;
        }
        heading = d / len;
        p += heading * budget;
        budget = 0;
    }
    _velocity = heading * speed;
    t->SetPosition(p);
    if (heading.sqrMagnitude() > 0) {
        const float want = std::atan2(heading.x, heading.z) * Mathf::Rad2Deg;
        const float have = t->eulerAngles().y;
        // DeltaAngle gives the shorter way round: from 350 to 10 degrees is +20, not -340.
        const float delta = Mathf::DeltaAngle(have, want);
        const float turned = have + Mathf::Clamp(delta, -angularSpeed * dt, angularSpeed * dt);
        t->SetEulerAngles({0, turned, 0});
    }
    // On arrival this also zeroes the velocity set above, so it must come last.
    if (!hasPath()) ResetPath();
}

void NavMeshAgent::Update() {
    Step(Time::deltaTime());
}

void NavMeshAgent::VisitFields(FieldVisitor& v) {
    v.Field("speed", speed).Field("angularSpeed", angularSpeed).Field("stoppingDistance", stoppingDistance);
}

}  // namespace Platform
