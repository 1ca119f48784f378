#pragma once
// A loader's (or waiter's) body: the unit view with the effects of staff, played on hire and upgrade, shown
// while the staff speed buff runs, and the "Zz" shown while he sleeps.
#include "game/level/characters/guests/UnitStaffView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class LoaderUnitView : public Unit::UnitStaffView {
public:
    void PlayUnitParticles();
    void ShowBuffSpeedEffect();
    void HideBuffSpeedEffect();
    bool IsBuffSpeedEffectShown() const;
    void ShowSleepEffect(bool shown);
    bool IsSleepEffectShown() const;

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::GameObject> _particles, _buffSpeedParticles, _sleepEffect;
};

}  // namespace Game::Level
