#pragma once
// A HUD view as the mediators see it. The scene component that implements it comes with the engine's
// UI; the game's main view hands out all of them through IHudViews.
#include <vector>

namespace Platform {
class GameObject;
}

namespace Game::UI::Hud {

class IHud {
public:
    virtual ~IHud() = default;
    virtual void SetIsActive(bool active) = 0;
    // The view's scene object (none for a view that is not a scene component).
    virtual Platform::GameObject* HudObject() const { return nullptr; }
};

// The game view's HUD views, in their order. The game view is installed under this type too.
class IHudViews {
public:
    virtual ~IHudViews() = default;
    virtual const std::vector<IHud*>& AllHuds() const = 0;
};

}  // namespace Game::UI::Hud
