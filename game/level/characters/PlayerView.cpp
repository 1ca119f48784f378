#include "game/level/characters/PlayerView.h"

#include <string>

#include "kit/core/Log.h"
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
        // Deactivating the model hands it back to the pool.
        if (auto* m = _mountView.Get()) m->gameObject()->SetActive(false);
        _mountView = {};
        return;
    }
    if (type != MountType::Skateboard && type != MountType::Unicorn && type != MountType::XmasSleigh) return;
    mountType = type;
    ShowMount(mountIdx, type);
}

void PlayerView::ChangeBuffStateUnicornOnly() {
    mountType = MountType::Unicorn;
    ShowMount(1, MountType::Unicorn);
}

Brisko::Utils::BriskoMultiObjectPool* PlayerView::PoolMount() {
    if (auto* p = _poolMount.Get()) return p;
    // A player template without its own pool looks for one among its children.
    if (auto* p = gameObject()->GetComponentInChildren<Brisko::Utils::BriskoMultiObjectPool>())
        _poolMount = p;
    return _poolMount.Get();
}

void PlayerView::ShowMount(int index, MountType type) {
    auto* pool = PoolMount();
    auto* item = pool ? pool->Get(index) : nullptr;
    MountView* next = item ? item->GetComponent<MountView>() : nullptr;
    auto* previous = _mountView.Get();
    // Riding two mounts at once is never right: a buff that replaces a running one swaps the model.
    if (previous && previous != next) previous->gameObject()->SetActive(false);
    _mountView = next;
    if (!next) {
        if (item) item->gameObject()->SetActive(false);
        Game::Log::Warning("[PlayerView] no mount model for index " + std::to_string(index));
        return;
    }
    next->PlayIdleAnimation();
    ScaleMountObj(type);
}

void PlayerView::ScaleMountObj(MountType type) {
    auto* m = _mountView.Get();
    if (!m) return;
    if (type == MountType::Skateboard)
        m->LocalTransform()->SetLocalScale(Platform::Vector3{1, 1, 1} * _skateboardSize);
    else if (type == MountType::Unicorn)
        m->LocalTransform()->SetLocalScale(Platform::Vector3{1, 1, 1} * _unicornSize);
}

int PlayerView::GetMountPoolPrefabCount() const {
    auto* pool = _poolMount.Get();
    return pool ? pool->PrefabCount() : 0;
}

void PlayerView::ShowUnlockWithGemOption(bool show, ItemController* spot) {
    if (show == _gemOptionShown) return;
    _gemOptionShown = show;
    buyUpdateItem = show ? spot : nullptr;
}

void PlayerView::VisitFields(Platform::FieldVisitor& v) {
    UnitStaffView::VisitFields(v);
    v.Field("_aimTransform", _aimTransform)
        .Field("_poolMount", _poolMount)
        .Field("_unicornSize", _unicornSize)
        .Field("_skateboardSize", _skateboardSize);
}

}  // namespace Game::Level
