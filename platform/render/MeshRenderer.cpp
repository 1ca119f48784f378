#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {
std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> r;
    return r;
}
std::vector<Light*>& Lights() {
    static std::vector<Light*> l;
    return l;
}
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

std::vector<MeshRenderer*> MeshRenderer::Visible() {
    std::vector<MeshRenderer*> out;
    out.reserve(Renderers().size());
    for (MeshRenderer* r : Renderers())
        if (r->isActiveAndEnabled()) out.push_back(r);
    return out;
}

void MeshRenderer::OnEnable() { AddOnce(Renderers(), this); }
void MeshRenderer::OnDisable() { std::erase(Renderers(), this); }

void MeshRenderer::VisitFields(FieldVisitor& v) {
    v.Enum("_shape", _shape,
           {{"Box", PrimitiveShape::Box},
            {"Cube", PrimitiveShape::Box},
            {"Sphere", PrimitiveShape::Sphere},
            {"Capsule", PrimitiveShape::Capsule},
            {"Cylinder", PrimitiveShape::Cylinder},
            {"Plane", PrimitiveShape::Plane},
            {"Quad", PrimitiveShape::Quad}})
        .Field("_color", _color)
        .Field("_lit", _lit)
        .Field("_sortingOrder", _sortingOrder);
}

Vector3 Light::direction() const { return transform()->forward().normalized(); }

Light* Light::Main() {
    for (Light* l : Lights())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}
void Light::OnEnable() { AddOnce(Lights(), this); }
void Light::OnDisable() { std::erase(Lights(), this); }
void Light::VisitFields(FieldVisitor& v) { v.Field("_color", _color).Field("_intensity", _intensity); }

REGISTER_COMPONENT(MeshRenderer);
REGISTER_COMPONENT(Light);

}  // namespace Platform
