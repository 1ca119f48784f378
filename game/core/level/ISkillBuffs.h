#pragma once
// The skill tree's factors on the player and the places, as the level reads them.
#include "kit/core/seams/Seam.h"

namespace Game {

class ISkillBuffs : public Dask::Core::SeamImplementation {
public:
    // The reach factor of cleaning spots.
    virtual float CleanRadiusFactor() const = 0;
    // The factor of the player's walking speed.
    virtual float MoveSpdFactor() const = 0;
    // The factor of the player's cleaning pace.
    virtual float CleanSpdFactor() const = 0;
    // The reach factor of cash piles and floor notes.
    virtual float CashCollectRadiusFactor() const = 0;
    // Extra supplies the player carries.
    virtual float NumTransferProduct() const = 0;
    // The factor of the tips guests and the VIP leave in their rooms.
    virtual float TipIncome() const = 0;
};

}  // namespace Game
