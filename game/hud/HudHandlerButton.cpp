/*
 * Runs a handler by name when its button is clicked: Awake hooks Click to the Button on the same
 * object, and Run offers the name to the targets up the parent chain until one accepts it.
 */
#include "game/hud/HudHandlerButton.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

namespace Game::UI {

REGISTER_COMPONENT(HudHandlerButton);

void HudHandlerButton::VisitFields(Platform::FieldVisitor& v) {
    v.Field("handler", handler);
}

void HudHandlerButton::Awake() {
    if (auto* b = GetComponent<Platform::UI::Button>())
        b->onClick.AddListener({this, &HudHandlerButton::Click});
}

bool HudHandlerButton::Run() {
    // The walk starts at this object's own transform, so the nearest target that knows the name
    // wins.
    for (Platform::Transform* t = transform(); t; t = t->parent())
        for (auto* target : t->gameObject()->GetComponents<IHudHandlerTarget>())
            if (target->InvokeHandler(handler)) return true;
    Game::Log::Error("[HudHandlerButton] No HUD handler named " + handler + " above " + gameObject()->name());
    return false;
}

}  // namespace Game::UI
