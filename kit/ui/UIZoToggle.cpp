/*
 * Gives the base toggle the field names "group" and "effect", and turns a missing group into an
 * error that ends the creation step.
 */
#include "kit/ui/UIZoToggle.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIZoToggle);
REGISTER_COMPONENT(UIZoToggleGroup);
REGISTER_COMPONENT(UIZoToggleEffect);

void UIZoToggle::VisitFields(Platform::FieldVisitor& v) {
    // The base keeps its handles private, so they are copied out, visited and written back;
    // without the write-back, values a visitor loads would be lost.
    Platform::Handle<Game::UI::ZoToggleGroup> group(Group());
    Platform::Handle<Game::UI::ZoToggleEffect> effect(Effect());
    v.Field("group", group).Field("effect", effect);
    SetGroup(group.Get());
    SetEffect(effect.Get());
}

void UIZoToggle::Awake() {
    if (!Group()) {
        Game::Log::Error(NoGroupMessage());
        return;
    }
    ZoToggle::Awake();
}

std::string UIZoToggle::NoGroupMessage() const {
    return "zo toggle group null " + gameObject()->name();
}

}  // namespace Dask::UI
