#include "game/level/characters/PlayerView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Game::Level {

REGISTER_COMPONENT(PlayerView);

using Orl::Config::MountType;

Platform::Vector3 PlayerView::AimPosition() const {
    if (auto* t = _aimTransform.Get()) return t->position();
    return transform()->position() + Platform::Vector3{0, 1, 0};
}

void PlayerView::PlayWalkAnimation() {
    // Each walk starts at a random point of its cycle, so characters side by side do not march in step.
    const float start = Platform::Random::value();
    switch (mountType) {
        case MountType::Skateboard:
            PlayAnimation(AnimationType::Skate, start);
            break;
        case MountType::Unicorn:
            PlayAnimation(AnimationType::UnicornRun, start);
            break;
        case MountType::XmasSleigh:
            PlayAnimation(AnimationType::Sit, start);
            break;
        default:
            PlayAnimation(AnimationType::Walk, start);
    }
}

void PlayerView::PlayIdleAnimation() {
    if (mountType == MountType::Unicorn)
        PlayAnimation(AnimationType::UnicornIdle, Platform::Random::value());
    else if (mountType == MountType::XmasSleigh)
        PlayAnimation(AnimationType::Sit, Platform::Random::value());
    else
        UnitView::PlayIdleAnimation();
}

void PlayerView::ChangeBuffState(MountType type) {
    if (type == MountType::None) {
        mountType = MountType::None;
        if (auto* m = _mount.Get()) m->SetActive(false);
        return;
    }
    if (type != MountType::Skateboard && type != MountType::Unicorn && type != MountType::XmasSleigh) return;
    mountType = type;
    if (auto* m = _mount.Get()) m->SetActive(true);
}

void PlayerView::ChangeBuffStateUnicornOnly() {
    ChangeBuffState(MountType::Unicorn);
}

void PlayerView::ShowUnlockWithGemOption(bool show, ItemController* spot) {
    if (show == _gemOptionShown) return;
    _gemOptionShown = show;
    buyUpdateItem = show ? spot : nullptr;
}

void PlayerView::VisitFields(Platform::FieldVisitor& v) {
    UnitStaffView::VisitFields(v);
    v.Field("_aimTransform", _aimTransform).Field("_mount", _mount);
}

}  // namespace Game::Level
