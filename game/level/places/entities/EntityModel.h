#pragma once
// The model of every place and staff member: its id, level, prices still to pay and the progress
// targets and rewards of its current level. Observable: HUDs and states redraw on a change.
#include <string>

#include "game/core/data/EntityType.h"
#include "kit/core/Observable.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

class EntityModel : public ::Core::Observable {
public:
    EntityModel() = default;
    EntityModel(std::string id, int lvl, Orl::EntityType type) : Type(type), ID(std::move(id)), Lvl(lvl) {}
    ~EntityModel() override = default;

    Orl::EntityType Type = Orl::EntityType::None;
    std::string ID;
    int Cash = 0;
    int Lvl = 0;
    int LvlNext = 0;
    bool IsPurchased = false;
    bool IsMaxed = false;
    bool IsLocked = false;
    int initPricePurchase = 0;
    int initPriceUpdate = 0;
    int PricePurchase = 0;
    int PriceUpdate = 0;
    int Area = 0;
    int TargetPurchaseValue = 0;
    int TargetUpdateProgress = 0;
    int PurchaseProgressReward = 0;
    int UpdateProgressReward = 0;
    Platform::Vector3 SpawnPosition{};

    // Number of levels of the entity's configuration; none means maxed from the start.
    virtual int GetLvlLength() const { return 0; }
    // LvlNext from Lvl (maxed at the last level), then the values of level Lvl.
    virtual void UpdateModel() {
        LvlNext = Lvl + 1;
        if (LvlNext >= GetLvlLength()) {
            LvlNext = Lvl;
            IsMaxed = true;
        }
        GetUpdatedValues();
    }
    virtual void GetUpdatedValues() {}
};

// Upgradable: not at its top level and the world's progress has reached the target.
inline bool IsUpdatable(bool isMaxed, int progress, int targetProgress) {
    return progress >= targetProgress && !isMaxed;
}

}  // namespace Game::Level
