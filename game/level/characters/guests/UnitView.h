#pragma once
// The scene side of every character: its animator record, its path-following agent, its skins and
// the pose of its body parts. There are no animation clips: each state's pose is made by moving the
// body's primitives (a walking bob and swinging arms, raised arms while carrying, lying down to
// sleep), so any renderer shows it.
#include <array>
#include <map>
#include <vector>

#include "game/core/data/InventoryType.h"
#include "game/core/model/SkinName.h"
#include "game/level/characters/guests/AnimationType.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Game::Level::Unit {

class UnitView : public Platform::MonoBehaviour {
public:
    // One look of the character: its body, the animator that drives it and where it stacks items.
    struct SkinProperties {
        SkinName name = SkinName::HostDefault;
        Platform::Handle<Platform::GameObject> mesh;
        Platform::Handle<Platform::Animator> animator;
        Platform::Handle<Platform::Transform> inventory;
        void VisitFields(Platform::FieldVisitor& v);
    };

    Platform::Animator* Animator() const { return _animator.Get(); }
    void SetAnimator(Platform::Animator* animator) {
        _animator = Platform::Handle<Platform::Animator>(animator);
    }
    Platform::NavMeshAgent* NavMeshAgent() const { return _navMeshAgent.Get(); }
    Platform::NavMeshAgent* Agent() const { return _navMeshAgent.Get(); }
    Platform::Transform* InventoryHolder() const { return _inventoryHolder.Get(); }
    Platform::Transform* Body() const { return _body.Get(); }
    // A new model takes over the figure: its transform is posed as the body, its animator (when it
    // has one) plays the figure's animations; the current animation goes on on it.
    void SetModel(Platform::Transform* body, Platform::Animator* animator);
    // The visible body, moved by tweens while the root stands still (the root when none is set).
    Platform::Transform* LocalTransform() const;
    void SetLocalTransform(Platform::Transform* t) {
        _localTransform = Platform::Handle<Platform::Transform>(t);
    }
    Platform::Vector3 Position() const { return transform()->position(); }
    void SetPosition(Platform::Vector3 p) { transform()->SetPosition(p); }
    // The index of the template this view came from; the creator hands it back to that pool.
    int Index = 0;
    // The facing (Euler angles) kept while the guest turns to its request; the room turns it back.
    Platform::Vector3 InitialAngle{};

    // Skins: a skin the view does not have, or the one shown, changes nothing.
    virtual void SwitchSkin(SkinName skin);
    SkinName Skin() const { return _curSkinName; }

    // The animation named by type, from the given normalised time.
    void PlayAnimation(AnimationType type, float normalizedTime = 0);
    virtual void PlayWalkAnimation();
    virtual void IdleToilet(int carriedCount);
    virtual void PlayIdleAnimation();
    virtual void Clean();
    virtual void Reception();
    virtual void Throw();
    // Walks with the carrying layer on when items are carried (nothing without an animator).
    void Walk(int carriedCount);
    void Walk();
    void Carry();
    void Jump();
    void Make();
    void Idle(int carriedCount);
    void Sleep();
    void Swim();
    void Service(AnimationType type);
    // Plays the last animation again from where it started, with the layer set by the stack.
    void UpdateCurrentAnimation(int carriedCount);
    static float GetRandomTime();
    void SetLayerWeight(int carriedCount);
    void Hide();
    void Unhide();
    void ShowSleepParticle(bool on);
    // The request bubble with the item's icon; nothing for a figure without one.
    void ShowEmote(Game::Config::InventoryType type);
    void HideEmote();
    Platform::GameObject* Emote() const { return _emote.Get(); }
    AnimationType Current() const { return _currentType; }
    float CurrentTime() const { return _timeValue; }

    // How long a change of pose (walk to idle, sitting down, picking up a stack) takes to ease in.
    static constexpr float kPoseBlendSeconds = 0.2f;
    // Poses the body and arms for the playing state, dt seconds on from the last pose.
    void Pose(float dt);

    void Awake() override;
    void LateUpdate() override;
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    const SkinProperties* FindSkin(SkinName skin) const;
    Platform::Handle<Platform::Transform> _localTransform;
    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::NavMeshAgent> _navMeshAgent;
    Platform::Handle<Platform::GameObject> _emote;
    Platform::Handle<Platform::GameObject> _sleepParticle;
    SkinName _curSkinName = SkinName::HostDefault;
    std::vector<SkinProperties> _lstSkin;
    std::map<SkinName, SkinProperties> _dctSkin;
    Platform::Handle<Platform::Transform> _body, _armLeft, _armRight, _inventoryHolder;
    AnimationType _currentType = AnimationType::Idle;
    float _timeValue = 0;
    Platform::Vector3 _bodyRest{}, _armLeftRest{}, _armRightRest{};
    struct LimbPose {
        Platform::Vector3 position;
        Platform::Quaternion rotation;
    };
    // The pose being left (body, left arm, right arm), what kind the shown one is (-1: none yet)
    // and how far the blend has come.
    std::array<LimbPose, 3> _blendFrom{};
    int _poseKey = -1;
    float _blendElapsed = 0;
};

}  // namespace Game::Level::Unit
