#pragma once
// How fast a character walks and turns.
namespace Game::Level::Unit {

class UnitModel {
public:
    float WalkSpeed = 5;
    float RotateSpeed = 10;
};

}  // namespace Game::Level::Unit
