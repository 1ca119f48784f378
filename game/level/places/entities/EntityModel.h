#pragma once
// The model of every place and staff member: the fields the registry reads.
namespace Game::Level {

class EntityModel {
public:
    virtual ~EntityModel() = default;

    bool IsPurchased = false;
    bool IsLocked = false;
    bool IsMaxed = false;
    int Area = 0;
    int TargetUpdateProgress = 0;
};

// Upgradable: not at its top level and the world's progress has reached the target.
inline bool IsUpdatable(bool isMaxed, int progress, int targetProgress) {
    return progress >= targetProgress && !isMaxed;
}

}  // namespace Game::Level
