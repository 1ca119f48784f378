/*
 * Plays a mount's animations and switches its parts on and off. Each move goes through
 * PlayAnimation, which remembers the type and start time so that UpdateCurrentAnimation can play
 * the same one again from the same point. A missing animator, shadow or trail turns its call into
 * a no-op.
 */
#include "game/level/characters/MountView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Random.h"

namespace Game::Level {

REGISTER_COMPONENT(MountView);

Platform::Transform* MountView::LocalTransform() const {
    if (auto* t = _localTransform.Get()) return t;
    return transform();
}

void MountView::PlayAnimation(AnimationType type, float time) {
    auto* animator = _animator.Get();
    if (!animator) return;
    // Recorded only once an animator is found, so CurrentType never reports a type that was not
    // played.
    _currentType = type;
    _timeValue = time;
    animator->Play(AnimationName(type), 0, time);
}

void MountView::Run() {
    PlayAnimation(AnimationType::Run, GetRandomTime());
}
void MountView::Jump() {
    PlayAnimation(AnimationType::Jump, GetRandomTime());
}
void MountView::PlayIdleAnimation() {
    PlayAnimation(AnimationType::Idle, GetRandomTime());
}
void MountView::Sleep() {
    PlayAnimation(AnimationType::Sleep, GetRandomTime());
}
void MountView::Service(AnimationType type) {
    PlayAnimation(type, GetRandomTime());
}
// Restarts from the remembered start time, not from where the animation has got to.
void MountView::UpdateCurrentAnimation(int) {
    PlayAnimation(_currentType, _timeValue);
}

float MountView::GetRandomTime() {
    // A random start between 0 and 1 keeps mounts started together from moving in step.
    return Platform::Random::Range(0.0f, 1.0f);
}

void MountView::Hide() {
    gameObject()->SetActive(false);
}
void MountView::Unhide() {
    gameObject()->SetActive(true);
}

Platform::Vector3 MountView::Position() const {
    return transform()->position();
}
void MountView::SetPosition(Platform::Vector3 position) {
    transform()->SetPosition(position);
}

void MountView::SetShadow(bool show) {
    if (auto* s = _shadow.Get()) s->SetActive(show);
}
void MountView::ShowTrail(bool show) {
    if (auto* t = _trail.Get()) t->SetActive(show);
}

void MountView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_localTransform", _localTransform)
        .Field("_animator", _animator)
        .Field("_shadow", _shadow)
        .Field("_trail", _trail);
}

}  // namespace Game::Level
