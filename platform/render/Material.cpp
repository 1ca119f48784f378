#include "platform/render/Material.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Platform {

REGISTER_COMPONENT(Material);

void Material::VisitFields(FieldVisitor& v) {
    v.Field("_color", _color);
}

}  // namespace Platform
