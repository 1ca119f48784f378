#pragma once
// The view of the level-needed bubbles: the pool they come from.
#include "game/core/ui/pool/ComponentPoolFactory.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class UINotificationModuleView : public Platform::MonoBehaviour {
public:
    void Init() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }
    // None in a scene without bubbles: the module then shows nothing.
    Game::UI::Pool::ComponentPoolFactory* UINotification() const { return _uiNotification.Get(); }
    void SetPool(Game::UI::Pool::ComponentPoolFactory* pool) {
        _uiNotification = Platform::Handle<Game::UI::Pool::ComponentPoolFactory>(pool);
    }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    bool _initialized = false;
    Platform::Handle<Game::UI::Pool::ComponentPoolFactory> _uiNotification;
};

}  // namespace Game::Level
