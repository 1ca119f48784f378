#pragma once
// Stand-in for the level module of the in-level notification popups: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/places/modules/UINotificationModuleView.h"

namespace Game::Level {

class UINotificationModule : public Module<UINotificationModuleView> {
public:
    explicit UINotificationModule(UINotificationModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    UINotificationModuleView* View() const { return _view; }
};

}  // namespace Game::Level
