#pragma once
// The level module of the level-needed bubbles: a place the world's level does not allow yet
// (an area, the elevator, a garage, a hotel or world-map slot) asks for one over itself, and it
// rises and goes on its own. Bubbles still up when the level ends go back to the pool.
#include <vector>

#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/places/modules/UINotificationModuleView.h"
#include "game/level/places/modules/UINotificationView.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class UINotificationModule : public Module<UINotificationModuleView> {
public:
    explicit UINotificationModule(UINotificationModuleView* view) : Module(view) {}
    ~UINotificationModule() override;
    void Initialize() override;
    void Dispose() override;
    UINotificationModuleView* View() const { return _view; }

    void OnAreaLockedNotification(Platform::Vector3 position, int level);
    void RemoveNotificationPopup(UINotificationView* bubble);
    // The bubbles up now, oldest first.
    std::vector<UINotificationView*> Shown() const;

private:
    GameManager* _gameManager = nullptr;
    std::vector<Platform::Handle<UINotificationView>> _shown;
    bool _disposed = false;

    INJECT_FIELDS(_gameManager)
};

}  // namespace Game::Level
