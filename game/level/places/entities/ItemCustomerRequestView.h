#pragma once
// The spot in front of a room where its guest waits for the item it asked for, or sleeps: which way
// the guest faces and how it poses while it waits.
#include "game/level/characters/guests/AnimationType.h"
#include "game/level/places/entities/ItemAimView.h"

namespace Game::Level {

class ItemCustomerRequestView : public ItemAimView {
public:
    float UnitAngle() const { return _unitAngle; }
    AnimationType UnitAnimationType() const { return _unitAnimationType; }
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    float _unitAngle = 0;
    AnimationType _unitAnimationType = AnimationType::Idle;
};

}  // namespace Game::Level
