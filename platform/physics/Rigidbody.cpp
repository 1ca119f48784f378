/*
 * Moves a body from frame to frame under forces, gravity and ground contact. AddForce and
 * AddTorque either store a load for the next Step or change the speed at once; Update runs Step
 * with the frame time, which spends the stored loads, moves the body and may put it to rest. A
 * resting body skips its steps until a force, a torque or SetIsKinematic wakes it.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Platform {

REGISTER_COMPONENT(Rigidbody);

void Rigidbody::SetIsKinematic(bool k) {
    _isKinematic = k;
    if (k) {
        // Old motion and stored loads must not come back when the body is released again.
        _velocity = _angularVelocity = _pendingForce = _pendingTorque = {};
    }
    _resting = false;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_isKinematic) return;
    _resting = false;
    // Only a Force waits for Step, where it is scaled by dt. An Impulse of 4 on a mass of 2 adds a
    // speed of 2 immediately.
    if (mode == ForceMode::Force)
        _pendingForce += force;
    else if (mode == ForceMode::Impulse)
        _velocity += force / _mass;
    else
        _velocity += force;
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_isKinematic) return;
    _resting = false;
    // The mass stands in for the moment of inertia, so shape does not affect the spin.
    if (mode == ForceMode::Force)
        _pendingTorque += torque;
    else if (mode == ForceMode::Impulse)
        _angularVelocity += torque / _mass;
    else
        _angularVelocity += torque;
}

void Rigidbody::Step(float dt) {
    // The negated test also refuses a NaN dt. Loads stored before a zero dt stay for the next step
    // that runs.
    if (_isKinematic || _resting || !(dt > 0)) return;
    // Speed is updated before position, so this step's move already includes its forces.
    _velocity += _pendingForce / _mass * dt;
    _angularVelocity += _pendingTorque / _mass * dt;
    // A stored load acts for one step; a lasting push has to be added again each time.
    _pendingForce = _pendingTorque = {};
    if (_useGravity) _velocity.y += kGravity * dt;
    Transform* t = transform();
    Vector3 p = t->position() + _velocity * dt;
    if (p.y < groundHeight) {
        p.y = groundHeight;
        // Landing at -4 with bounciness 0.35 leaves at 1.4.
        if (_velocity.y < 0) _velocity.y = -_velocity.y * bounciness;
        // Ground friction: a bounce takes most of the slide and the spin.
        _velocity.x *= 0.6f;
        _velocity.z *= 0.6f;
        _angularVelocity *= 0.5f;
        if (std::abs(_velocity.y) < 0.3f && _velocity.sqrMagnitude() < 0.1f) {
            _velocity = _angularVelocity = {};
            _resting = true;
        }
    }
    t->SetPosition(p);
    if (_angularVelocity.sqrMagnitude() > 0)
        t->SetRotation(Quaternion::Euler(_angularVelocity * dt) * t->rotation());
}

void Rigidbody::Update() {
    Step(Time::deltaTime());
}

void Rigidbody::VisitFields(FieldVisitor& v) {
    v.Field("_isKinematic", _isKinematic).Field("_useGravity", _useGravity).Field("_mass", _mass);
}

}  // namespace Platform
