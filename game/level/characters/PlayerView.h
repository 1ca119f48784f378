#pragma once
// The player character's view: the unit view with the mount shown during the speed buff, the buff
// effects, the "unlock with gems" button over a buy spot and the live event's effects.
#include "game/core/config/MountType.h"
#include "game/level/characters/MountView.h"
#include "game/level/characters/guests/UnitStaffView.h"
#include "game/level/places/entities/ItemController.h"
#include "kit/pool/BriskoMultiObjectPool.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace Game::Level {

class PlayerView : public Unit::UnitStaffView {
public:
    Platform::Vector3 AimPosition() const;
    void PlayWalkAnimation() override;
    void PlayIdleAnimation() override;
    void IdleToilet(int carriedCount) override;
    // Riding a unicorn or a sleigh the player neither cleans, checks in nor throws by hand.
    void Clean() override;
    void Reception() override;
    void Throw() override;
    void ChangeBuffState(Orl::Config::MountType type);
    void ChangeBuffStateUnicornOnly();
    void ScaleMountObj(Orl::Config::MountType type);
    // How many mount models the pool holds (the bonus pick-ups offer among them).
    int GetMountPoolPrefabCount() const;
    MountView* CurrentMountView() const { return _mountView.Get(); }
    Brisko::Utils::BriskoMultiObjectPool* MountPool() const { return _poolMount.Get(); }
    void ShowBuffCarryEffect();
    void HideBuffCarryEffect();
    // The gem button over the player; a template without one only records the spot.
    void ShowUnlockWithGemOption(bool show, ItemController* spot);
    bool IsGemOptionShown() const;
    // The button's click: pays the spot's remaining price in gems, or says there are too few.
    void OnClickUnlockUsingGem();
    // Live event: the spraying gear shows with the carrying arms up; a caught bug bursts.
    Platform::Transform* LiveOpsEffectContainer() const { return _liveOpsEffectContainer.Get(); }
    void ShowSprayEffect();
    void HideSprayEffect();
    void PlayCapturedEffect(Platform::Vector3 position);

    Orl::Config::MountType mountType = Orl::Config::MountType::None;
    int mountIdx = -1;
    ItemController* buyUpdateItem = nullptr;

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::Transform> _aimTransform;
    void SetSpeedTrail(bool playing);
    // Takes the pool's model for index, putting back a different one shown before.
    void ShowMount(int index, Orl::Config::MountType type);

    Brisko::Utils::BriskoMultiObjectPool* PoolMount();

    Platform::Handle<Platform::ParticleSystem> _speedTrail;
    Platform::Handle<Platform::ParticleSystem> _buffCarryEffect;
    Platform::Handle<Platform::Transform> _liveOpsEffectContainer;
    Platform::Handle<Brisko::Utils::BriskoMultiObjectPool> _poolMount;
    float _unicornSize = 1.2f;
    float _skateboardSize = 1.5f;
    Platform::Handle<Platform::GameObject> _btnUnlockWithGem;
    Platform::Handle<Platform::UI::Text> _txtGemCost;
    Platform::Handle<Platform::ParticleSystem> _effectCaptured;
    Platform::Handle<MountView> _mountView;
    bool _gemOptionShown = false;
};

}  // namespace Game::Level
