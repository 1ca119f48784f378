/*
 * Keeps named floats in a list searched front to back; SetFloat overwrites a name already there,
 * so each name occurs once.
 */
#include "platform/render/Material.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Platform {

REGISTER_COMPONENT(Material);

void Material::SetFloat(std::string_view name, float value) {
    for (auto& [k, v] : _floats)
        if (k == name) {
            v = value;
            return;
        }
    _floats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    for (auto& [k, v] : _floats)
        if (k == name) return v;
    return 0;
}

bool Material::HasFloat(std::string_view name) const {
    for (auto& [k, v] : _floats)
        if (k == name) return true;
    return false;
}

void Material::VisitFields(FieldVisitor& v) {
    // Only the colour passes through the visitor; the named floats do not.
    v.Field("_color", _color);
}

}  // namespace Platform
