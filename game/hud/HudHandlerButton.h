#pragma once
// Binds a button of a HUD template to a named handler of the nearest HUD component above it that
// knows the name (the main game screen, the top bar): templates name handlers, code runs them.
#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace Game::UI {

class IHudHandlerTarget {
public:
    virtual ~IHudHandlerTarget() = default;
    // False when this target has no handler of that name.
    virtual bool InvokeHandler(const std::string& handler) = 0;
};

class HudHandlerButton : public Platform::MonoBehaviour {
public:
    std::string handler;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    // Runs the handler; false (with a log line) when nothing above knows it.
    void Click() { Run(); }
    bool Run();
};

}  // namespace Game::UI
