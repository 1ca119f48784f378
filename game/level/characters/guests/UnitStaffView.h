#pragma once
// The view of a character that wears a skin: the player and the staff.
#include "game/core/model/SkinName.h"
#include "game/level/characters/guests/UnitView.h"

namespace Game::Level::Unit {

class UnitStaffView : public UnitView {
public:
    virtual void SwitchSkin(SkinName skin) { _skin = skin; }
    SkinName Skin() const { return _skin; }

protected:
    SkinName _skin = SkinName::HostDefault;
};

}  // namespace Game::Level::Unit
