#pragma once
// How a tab looks while pressable ("Enable", the normal look) and while current ("Disable"). The
// base draws nothing; a tab without an effect only switches its button.
#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class UIZoTabBaseEffect : public Platform::MonoBehaviour {
public:
    virtual void Enable() {}
    virtual void Disable() {}
    void Play(bool enable) { enable ? Enable() : Disable(); }
};

}  // namespace Game::UI
