#pragma once
// A receptionist behind the desk: stands still facing the hall and wears the receptionist skin.
#include "game/level/characters/guests/UnitState.h"

namespace Game::Level::Unit {

class UnitReceptionState : public UnitState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnChangeSkin(SkinName skin);
};

}  // namespace Game::Level::Unit
