#pragma once
// The view of a character that carries a stack and wears a skin: the player and the staff. A new
// skin brings its own anchor for the stack.
#include "game/core/model/SkinName.h"
#include "game/level/characters/guests/UnitView.h"

namespace Game::Level::Unit {

class UnitStaffView : public UnitView {
public:
    void SwitchSkin(SkinName skin) override {
        const SkinProperties* next = FindSkin(skin);
        if (!next || skin == _curSkinName) return;
        if (next->inventory.Get()) _inventoryHolder = next->inventory;
        UnitView::SwitchSkin(skin);
    }
};

}  // namespace Game::Level::Unit
