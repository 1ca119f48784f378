/*
 * Switches on the outline by writing two shader values into each linked material, once, at Start;
 * handles that resolve to nothing are skipped.
 */
#include "game/level/places/world/RemoteConfigShader.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(RemoteConfigShader);

void RemoteConfigShader::Start() {
    for (auto& h : mats)
        if (auto* m = h.Get()) {
            m->SetFloat("_UseOutline", 1);
            m->SetFloat("_OutlineWidth", 3);
        }
}

void RemoteConfigShader::VisitFields(Platform::FieldVisitor& v) {
    v.Field("mats", mats);
}

}  // namespace Game::Level
