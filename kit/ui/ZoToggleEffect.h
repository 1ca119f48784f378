#pragma once
// How a toggle shows and hides when it should not simply switch its object on and off (a fade, a
// slide). The default switches the object of the effect itself.
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class ZoToggleEffect : public Platform::MonoBehaviour {
public:
    virtual void SetVisible(bool visible);
    virtual void Visable() { SetVisible(true); }
    virtual void Disable() { SetVisible(false); }
    bool IsVisible() const { return _visible; }

protected:
    bool _visible = false;
};

}  // namespace Game::UI
