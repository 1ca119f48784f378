#pragma once
// Stand-in for the level module of the cash flow from piles to the wallet: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/characters/CashModuleView.h"

namespace Game::Level {

class CashModule : public Module<CashModuleView> {
public:
    explicit CashModule(CashModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    CashModuleView* View() const { return _view; }
};

}  // namespace Game::Level
