/*
 * Shows a character's state through an animator and a pose made by hand. The play methods go
 * through PlayAnimation, which records the type and start time and passes them to the animator;
 * LateUpdate then has Pose read the animator's time and carrying layer back and move the body and
 * arms to suit. Pose works from stored rest positions, not from where the limbs are, so no offset
 * builds up between frames. Changing the skin or model plays the recorded type again on the
 * animator now in use.
 */
#include "game/level/characters/guests/UnitView.h"

#include <cmath>

#include "game/level/characters/guests/RequestBillboardController.h"
#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Game::Level::Unit {

REGISTER_COMPONENT(UnitView);

void UnitView::SkinProperties::VisitFields(Platform::FieldVisitor& v) {
    v.Field("name", name).Field("mesh", mesh).Field("animator", animator).Field("inventory", inventory);
}

void UnitView::Awake() {
    if (!_animator) _animator = Platform::Handle<Platform::Animator>(GetComponent<Platform::Animator>());
    if (!_navMeshAgent)
        _navMeshAgent = Platform::Handle<Platform::NavMeshAgent>(GetComponent<Platform::NavMeshAgent>());
    if (auto* b = _body.Get()) _bodyRest = b->localPosition();
    if (auto* a = _armLeft.Get()) _armLeftRest = a->localPosition();
    if (auto* a = _armRight.Get()) _armRightRest = a->localPosition();
    HideEmote();
    ShowSleepParticle(false);
    // Cleared so that a second Awake would not report each skin as a duplicate. The map holds
    // copies, so later edits to _lstSkin reach FindSkin only through here.
    _dctSkin.clear();
    for (const auto& skin : _lstSkin)
        if (!_dctSkin.emplace(skin.name, skin).second)
            Game::Log::Warning("[UnitView] " + gameObject()->name() + " lists skin " +
                               std::to_string(static_cast<int>(skin.name)) + " twice; the first one holds");
}

Platform::Transform* UnitView::LocalTransform() const {
    if (auto* t = _localTransform.Get()) return t;
    return transform();
}

const UnitView::SkinProperties* UnitView::FindSkin(SkinName skin) const {
    auto it = _dctSkin.find(skin);
    return it == _dctSkin.end() ? nullptr : &it->second;
}

void UnitView::SwitchSkin(SkinName skin) {
    const SkinProperties* next = FindSkin(skin);
    if (!next || skin == _curSkinName) return;
    if (const SkinProperties* current = FindSkin(_curSkinName))
        if (auto* mesh = current->mesh.Get()) mesh->SetActive(false);
    if (auto* mesh = next->mesh.Get()) mesh->SetActive(true);
    _curSkinName = skin;
    // A skin without its own animator keeps the one in use. The swap comes before PlayAnimation,
    // so the body now shown gets the animation and not the hidden one.
    if (next->animator.Get()) _animator = next->animator;
    PlayAnimation(_currentType, GetRandomTime());
}

// A null body clears the handle but leaves the old rest position, and a null animator keeps the
// old one. The animation restarts from its recorded start time, not from how far it had played.
void UnitView::SetModel(Platform::Transform* body, Platform::Animator* animator) {
    _body = Platform::Handle<Platform::Transform>(body);
    if (body) _bodyRest = body->localPosition();
    _poseKey = -1;  // a new body takes its pose at once
    if (animator) _animator = Platform::Handle<Platform::Animator>(animator);
    PlayAnimation(_currentType, _timeValue);
}

void UnitView::PlayAnimation(AnimationType type, float normalizedTime) {
    // Recorded even when there is no animator, so SetModel can start the same animation on one
    // that arrives later.
    _currentType = type;
    _timeValue = normalizedTime;
    if (auto* a = _animator.Get()) {
        a->Play(AnimationName(type), 0, normalizedTime);
        a->Step(0);  // the pose shows at once
    }
}

// Different start times keep characters who begin the same animation together from moving in step.
float UnitView::GetRandomTime() {
    return Platform::Random::value();
}

void UnitView::PlayWalkAnimation() {
    PlayAnimation(AnimationType::Walk, GetRandomTime());
}
void UnitView::IdleToilet(int carriedCount) {
    SetLayerWeight(carriedCount);
    PlayAnimation(AnimationType::Toilet, 0);
}
void UnitView::PlayIdleAnimation() {
    PlayAnimation(AnimationType::Idle, GetRandomTime());
}
void UnitView::Clean() {
    PlayAnimation(AnimationType::Clean, 0);
}
void UnitView::Reception() {
    PlayAnimation(AnimationType::Reception, 0);
}
void UnitView::Throw() {
    // No throwing animation of its own: the character stands while the notes fly.
    PlayAnimation(AnimationType::Idle, GetRandomTime());
}
void UnitView::Sleep() {
    PlayAnimation(AnimationType::Sleep, 0);
}
void UnitView::Walk() {
    PlayAnimation(AnimationType::Walk, GetRandomTime());
}
void UnitView::Walk(int carriedCount) {
    // Returns before recording the type, so without an animator Current() stays as it was; Walk()
    // without a count records it regardless and leaves the carrying layer alone.
    if (!_animator.Get()) return;
    SetLayerWeight(carriedCount);
    PlayWalkAnimation();
}
void UnitView::Idle(int carriedCount) {
    SetLayerWeight(carriedCount);
    PlayIdleAnimation();
}
void UnitView::Carry() {
    PlayAnimation(AnimationType::Carry, GetRandomTime());
}
void UnitView::Jump() {
    PlayAnimation(AnimationType::Jump, GetRandomTime());
}
void UnitView::Make() {
    PlayAnimation(AnimationType::Make, GetRandomTime());
}
void UnitView::Swim() {
    PlayAnimation(AnimationType::Swim, GetRandomTime());
}
void UnitView::Service(AnimationType type) {
    PlayAnimation(type, GetRandomTime());
}
void UnitView::UpdateCurrentAnimation(int carriedCount) {
    SetLayerWeight(carriedCount);
    PlayAnimation(_currentType, _timeValue);
}

void UnitView::SetLayerWeight(int carriedCount) {
    // Layer 1 is a switch, not a measure: one item or ten give weight 1, zero or fewer give 0.
    // Pose takes anything above 0.5 as carrying.
    if (auto* a = _animator.Get()) a->SetLayerWeight(1, carriedCount > 0 ? 1.0f : 0.0f);
}

void UnitView::Hide() {
    gameObject()->SetActive(false);
}
void UnitView::Unhide() {
    _poseKey = -1;  // back from the pool: no blend from its last life
    gameObject()->SetActive(true);
}
void UnitView::ShowSleepParticle(bool on) {
    if (auto* p = _sleepParticle.Get()) p->SetActive(on);
}
void UnitView::ShowEmote(Game::Config::InventoryType type) {
    auto* emote = _emote.Get();
    if (!emote) return;
    emote->SetActive(true);
    if (auto* bubble = emote->GetComponent<RequestBillboardController>())
        Platform::Async::Forget(bubble->ChangeRequestIcon(type));
}
void UnitView::HideEmote() {
    if (auto* emote = _emote.Get()) emote->SetActive(false);
}
void UnitView::LateUpdate() {
    Pose(Platform::Time::deltaTime());
}

void UnitView::Pose(float dt) {
    auto* a = _animator.Get();
    if (!a) return;
    const float t = a->NormalizedTime(0);
    const bool carrying = a->GetLayerWeight(1) > 0.5f;
    const bool walking = _currentType == AnimationType::Walk || _currentType == AnimationType::Run ||
                         _currentType == AnimationType::Skate || _currentType == AnimationType::UnicornRun;
    const bool seated = _currentType == AnimationType::Sit || _currentType == AnimationType::SitSauna ||
                        _currentType == AnimationType::Toilet || _currentType == AnimationType::Eat;
    const bool cleaning = _currentType == AnimationType::Clean;
    const bool sleeping = _currentType == AnimationType::Sleep;
    // A cycle time of 0.125 gives a phase of a quarter turn: its sine is 1, so a walker is at the
    // full 0.12 bob with its arms at 35 and -35 degrees.
    const float phase = t * 2.0f * 3.14159265f * 2.0f;  // two steps a cycle
    using Platform::Quaternion;
    using Platform::Vector3;
    LimbPose body{_bodyRest, Quaternion::identity()};
    // Sleep sets a fixed local height of 0.45 in place of the rest height, and the turn of 90
    // degrees lays the figure flat.
    if (sleeping) {
        body = {{_bodyRest.x, 0.45f, _bodyRest.z}, Quaternion::Euler(90, 0, 0)};
    } else if (seated) {
        // Lowered onto the seat, leaning back a little; the legs go under the bench.
        body = {{_bodyRest.x, _bodyRest.y - 0.35f, _bodyRest.z}, Quaternion::Euler(-8, 0, 0)};
    } else if (cleaning) {
        // Bent over the mop, rocking with the strokes.
        body = {_bodyRest, Quaternion::Euler(14, std::sin(phase * 0.5f) * 8.0f, 0)};
    } else {
        const float bob = walking ? std::abs(std::sin(phase)) * 0.12f : 0.0f;
        body = {{_bodyRest.x, _bodyRest.y + bob, _bodyRest.z},
                Quaternion::Euler(walking ? 6.0f : 0.0f, 0, 0)};
    }
    // The order of the tests matters: a walker with a stack holds it forward and does not swing
    // its arms. The side, 1 for left and -1 for right, serves only the walk, where it makes the
    // arms swing opposite ways.
    auto armPose = [&](Vector3 rest, float side) -> LimbPose {
        if (carrying)  // both arms forward, as if holding a stack
            return {{rest.x, rest.y + 0.15f, rest.z + 0.35f}, Quaternion::Euler(-80, 0, 0)};
        if (walking) return {rest, Quaternion::Euler(std::sin(phase) * 35.0f * side, 0, 0)};
        if (cleaning)  // both hands on the mop, sweeping side to side
            return {{rest.x * 0.7f, rest.y, rest.z + 0.2f},
                    Quaternion::Euler(-55, 0, std::sin(phase * 0.5f) * 25.0f)};
        if (seated)  // hands resting on the knees
            return {{rest.x, rest.y, rest.z + 0.1f}, Quaternion::Euler(-35, 0, 0)};
        return {rest, Quaternion::identity()};
    };
    Platform::Transform* limbs[3] = {_body.Get(), _armLeft.Get(), _armRight.Get()};
    const LimbPose targets[3] = {body, armPose(_armLeftRest, 1), armPose(_armRightRest, -1)};

    // A new pose starts from wherever the limbs are and eases into it; the first one shows at once.
    const int key = (sleeping ? 1 : seated ? 2 : cleaning ? 3 : walking ? 4 : 0) * 2 + (carrying ? 1 : 0);
    // Pose and stack make one number: idle is 0, walking 8, walking with a stack 9. It is never
    // negative, so -1 can mean no pose yet, and then the blend counts as finished. Going from Walk
    // to Run keeps the key and starts no blend.
    if (key != _poseKey) {
        _blendElapsed = _poseKey < 0 ? kPoseBlendSeconds : 0.0f;
        _poseKey = key;
        for (int i = 0; i < 3; ++i)
            if (limbs[i]) _blendFrom[i] = {limbs[i]->localPosition(), limbs[i]->localRotation()};
    }
    _blendElapsed = std::min(kPoseBlendSeconds, _blendElapsed + std::max(0.0f, dt));
    const float x = _blendElapsed / kPoseBlendSeconds;
    // An S-curve that starts and ends gently: 0.05 s into the 0.2 s blend x is 0.25 and w about
    // 0.16; at 0.1 s both are 0.5.
    const float w = x * x * (3.0f - 2.0f * x);
    for (int i = 0; i < 3; ++i) {
        if (!limbs[i]) continue;
        // The target is worked out afresh each frame, so a walk already bobs and swings while it
        // is being eased in.
        LimbPose p = targets[i];
        if (w < 1.0f) {
            p.position = Vector3::Lerp(_blendFrom[i].position, p.position, w);
            p.rotation = Quaternion::Slerp(_blendFrom[i].rotation, p.rotation, w);
        }
        limbs[i]->SetLocalPosition(p.position);
        limbs[i]->SetLocalRotation(p.rotation);
    }
}

// These names are the keys the fields are stored under. The old agent name is read into the same
// handle but never written, so saving leaves only the present one.
void UnitView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_localTransform", _localTransform)
        .Field("_animator", _animator)
        .Field("_navMeshAgent", _navMeshAgent)
        .Field("_emote", _emote)
        .Field("_sleepParticle", _sleepParticle)
        .Field("_curSkinName", _curSkinName)
        .Field("_lstSkin", _lstSkin)
        .Field("_body", _body)
        .Field("_armLeft", _armLeft)
        .Field("_armRight", _armRight)
        .Field("_inventoryHolder", _inventoryHolder);
    // Templates written before the agent field had its present name.
    if (v.IsReading()) v.Field("_agent", _navMeshAgent);
}

}  // namespace Game::Level::Unit
