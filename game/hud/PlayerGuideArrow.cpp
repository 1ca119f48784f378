/*
 * Aims an arrow at a target transform and shows or hides it by distance. SetTarget and ClearTarget
 * choose the target; Update then settles the visibility each frame and, while the arrow is
 * visible, its rotation. Rotation is applied to this object's transform and scale to _visual, each
 * with its own tween, and a running tween is killed before a new one replaces it. Initialize must
 * run before the first Show, because it records the size that Show grows back to.
 */
#include "game/hud/PlayerGuideArrow.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Quaternion.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::UI {

REGISTER_COMPONENT(PlayerGuideArrow);

using Platform::Quaternion;
using Platform::Vector3;
using Platform::Tweening::Ease;
using Platform::Tweening::TweenManager;

void PlayerGuideArrow::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_visual", _visual)
        .Field("_hideDistance", _hideDistance)
        .Field("_heightOffset", _heightOffset)
        .Field("_rotationAnimDuration", _rotationAnimDuration);
}

void PlayerGuideArrow::Initialize() {
    transform()->SetLocalPosition({0, _heightOffset, 0});
    if (auto* visual = _visual.Get()) {
        // Must be read before the scale is zeroed below, or Show would grow the visual to nothing.
        _originalScale = visual->localScale();
        // Hidden until there is somewhere to point.
        visual->SetLocalScale({0, 0, 0});
    }
    _isVisible = false;
}

void PlayerGuideArrow::OnDestroy() {
    KillRotation();
    KillScale();
}

void PlayerGuideArrow::KillRotation() {
    if (_rotationTween) _rotationTween->Kill();
    _rotationTween.reset();
}

void PlayerGuideArrow::KillScale() {
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween.reset();
}

void PlayerGuideArrow::SetTarget(Platform::Transform* target) {
    if (!target) {
        ClearTarget();
        return;
    }
    // Each call resets the priority, even for an unchanged target, so a caller that wants one must
    // set it afterwards.
    CurrentPriority = ArrowTargetPriority::None;
    // Read before _target is overwritten. A handle that no longer resolves counts as no target, so
    // the arrow then aims without a turn.
    const bool hadTarget = _hasEverSetTarget && _target.Get();
    Platform::Transform* previous = _target.Get();
    _hasEverSetTarget = true;
    _target = Platform::Handle<Platform::Transform>(target);
    // A new target turns the arrow smoothly; the first one is taken up at once by the next frame.
    if (hadTarget && previous != target) AnimateRotationToTarget();
    if (Vector3::Distance(transform()->position(), target->position()) > _hideDistance && !_isVisible) Show();
}

void PlayerGuideArrow::ClearTarget() {
    _target = {};
    CurrentPriority = ArrowTargetPriority::None;
    Hide();
}

void PlayerGuideArrow::Update() {
    if (!_target.Get()) {
        if (_isVisible) Hide();
        return;
    }
    UpdateVisibility();
    if (_isVisible) UpdateRotation();
}

void PlayerGuideArrow::UpdateVisibility() {
    auto* target = _target.Get();
    if (!target) return;
    const float d = Vector3::Distance(transform()->position(), target->position());
    // This is the full 3D distance, so height counts. With the default 2.5 and an arrow 2 units
    // above the target, the arrow hides within 1.5 units horizontally, as 1.5 squared plus 2
    // squared is 6.25.
    if (d < _hideDistance) {
        if (_isVisible) Hide();
    } else if (!_isVisible) {
        Show();
    }
}

bool PlayerGuideArrow::HorizontalOffset(Vector3& offset) const {
    auto* target = _target.Get();
    if (!target) return false;
    offset = target->position() - transform()->position();
    offset.y = 0;
    // The limit is a squared length, about 0.03 units; any closer and there is no usable direction
    // for LookRotation.
    return offset.sqrMagnitude() > 0.001f;
}

void PlayerGuideArrow::UpdateRotation() {
    // A running turn owns the rotation, and aiming here as well would snap past it. Once it ends,
    // this per-frame aim picks up whatever the target moved meanwhile.
    if (_rotationTween && _rotationTween->IsPlaying()) return;
    Vector3 offset;
    if (!HorizontalOffset(offset)) return;
    transform()->SetRotation(Quaternion::LookRotation(offset, Vector3::up()));
}

void PlayerGuideArrow::AnimateRotationToTarget() {
    KillRotation();
    Vector3 offset;
    if (!HorizontalOffset(offset)) return;
    const Quaternion from = transform()->rotation();
    const Quaternion to = Quaternion::LookRotation(offset, Vector3::up());
    // The setter captures a handle, not the raw transform, so a step that comes after the
    // transform is gone changes nothing.
    Platform::Handle<Platform::Transform> self(transform());
    auto progress = std::make_shared<float>(0.f);
    _rotationTween =
        TweenManager::Instance().To<float>([progress] { return *progress; },
                                           [progress, self, from, to](float t) {
                                               *progress = t;
                                               if (auto* tr = self.Get())
                                                   tr->SetRotation(Quaternion::Slerp(from, to, t));
                                           },
                                           1.f, _rotationAnimDuration);
    _rotationTween->SetEase(Ease::OutCubic);
}

void PlayerGuideArrow::Show() {
    KillScale();
    _isVisible = true;
    auto* visual = _visual.Get();
    if (!visual) return;
    // A Show that interrupts a shrink starts again from zero, not from the size reached.
    visual->SetLocalScale({0, 0, 0});
    _scaleTween = Platform::Tweening::DOScale(visual, _originalScale, 0.3f);
    _scaleTween->SetEase(Ease::OutBack);
}

void PlayerGuideArrow::Hide() {
    auto* visual = _visual.Get();
    if (!visual) return;
    KillScale();
    // Cleared when the shrink starts, not when it ends, so Update does not restart the shrink
    // every frame.
    _isVisible = false;
    _scaleTween = Platform::Tweening::DOScale(visual, Vector3{0, 0, 0}, 0.2f);
    _scaleTween->SetEase(Ease::InBack);
}

}  // namespace Game::UI
