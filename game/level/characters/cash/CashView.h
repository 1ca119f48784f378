#pragma once
// A cash note's scene object: a trail (never shown by the level), a node it spins on and the small
// rigid body that a messy pile throws it with.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Level {

class CashView : public Platform::MonoBehaviour {
public:
    Platform::Transform* Rotation() const {
        return _rotationNode.Get() ? _rotationNode.Get() : const_cast<CashView*>(this)->transform();
    }
    Platform::Rigidbody* RigidBody() const { return _rigidBody.Get(); }
    void ShowTrail();
    void HideTrail();

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::GameObject> _goTrail;
    Platform::Handle<Platform::Transform> _rotationNode;
    Platform::Handle<Platform::Rigidbody> _rigidBody;
};

}  // namespace Game::Level
