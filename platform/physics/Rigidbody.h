#pragma once
// A small rigid body for thrown things (cash notes): velocity and spin from forces and torques,
// gravity, and a damped bounce on the ground plane. Kinematic bodies are moved by their owner
// and ignore forces.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"

namespace Platform {

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2 };

class Rigidbody : public Behaviour {
public:
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool k);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool g) { _useGravity = g; }
    float mass() const { return _mass; }
    void SetMass(float m) { _mass = m > 1e-4f ? m : 1e-4f; }
    Vector3 velocity() const { return _velocity; }
    void SetVelocity(Vector3 v) { _velocity = v; }
    Vector3 angularVelocity() const { return _angularVelocity; }  // degrees per second

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Advances the body by dt seconds (the frame loop calls it through Update).
    void Step(float dt);
    bool IsResting() const { return _resting; }

    static constexpr float kGravity = -9.81f;
    float bounciness = 0.35f;  // share of the downward speed kept by a bounce
    float groundHeight = 0.0f;

    void Update() override;
    void VisitFields(FieldVisitor& v) override;

private:
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _resting = false;
    float _mass = 1;
    Vector3 _velocity{};
    Vector3 _angularVelocity{};
    Vector3 _pendingForce{};
    Vector3 _pendingTorque{};
};

}  // namespace Platform
