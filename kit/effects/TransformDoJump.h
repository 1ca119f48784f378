#pragma once
// Jumps an object along arcs from one transform (or point) to another, optionally between the
// UI's space and the 3D world's. The space change goes through a converter that the UI toolkit
// installs (screen point by one camera, world point by the other); without one, points are
// taken as they are.
#include <functional>

#include "kit/effects/EffectSupport.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::Utils {

enum class DoJumpType : int { UIToUI = 0, RealToReal = 1, UIToReal = 2, RealToUI = 3 };

class TransformDoJump : public Platform::MonoBehaviour {
public:
    using SpaceConverter = std::function<Platform::Vector3(DoJumpType, Platform::Vector3)>;

    DoJumpType Type = DoJumpType::UIToUI;
    Platform::Handle<Platform::Transform> FromTrans;
    Platform::Handle<Platform::Transform> ToTrans;
    Platform::Vector3 Offset;
    float Duration = 0;
    float Delay = 0;
    EffectEvent OnComplete;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Between FromTrans and ToTrans; nothing unless both are set.
    void Play();
    void Play(Platform::Vector3 from, Platform::Vector3 to);
    bool IsJumping() const { return _tweener && _tweener->IsActive() && !_tweener->IsComplete(); }

    // Turns a target point into the jumping object's space for UIToReal and RealToUI.
    static void SetSpaceConverter(SpaceConverter converter);

    float _jumpPower = 1.0f;
    int _jumpNumber = 1;
    Platform::Tweening::Ease _jumpEase = Platform::Tweening::Ease::Linear;
    bool _autoPlay = false;
    bool _inactiveAfterPlay = true;

private:
    Platform::Tweening::TweenerPtr<Platform::Vector3> _tweener;
};

}  // namespace Brisko::Utils
