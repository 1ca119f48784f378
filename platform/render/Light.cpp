/*
 * Keeps one list of the enabled lights, which OnEnable and OnDisable maintain and Main searches in
 * the order they were enabled.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> l;
    return l;
}
}  // namespace

Vector3 Light::direction() const {
    return transform()->forward().normalized();
}

Light* Light::Main() {
    for (Light* l : Lights())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}
void Light::OnEnable() {
    // Without this check a second OnEnable would list the light twice.
    if (std::find(Lights().begin(), Lights().end(), this) == Lights().end()) Lights().push_back(this);
}
void Light::OnDisable() {
    // Removal keeps destroyed lights from being read, provided OnDisable runs first.
    std::erase(Lights(), this);
}
void Light::VisitFields(FieldVisitor& v) {
    v.Field("_color", _color).Field("_intensity", _intensity);
}

REGISTER_COMPONENT(Light);

}  // namespace Platform
