/*
 * Tracks the enabled renderers and answers what each should look like. OnEnable and OnDisable
 * maintain one shared list, and Visible copies its active members out for drawing. Model names are
 * resolved lazily by LoadedModel, while float properties fall back from the renderer to its shared
 * material.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Model.h"

namespace Platform {

namespace {
std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> r;
    return r;
}

}  // namespace

std::vector<MeshRenderer*> MeshRenderer::Visible() {
    std::vector<MeshRenderer*> out;
    out.reserve(Renderers().size());
    Visible(out);
    return out;
}
void MeshRenderer::Visible(std::vector<MeshRenderer*>& out) {
    out.clear();
    for (MeshRenderer* r : Renderers())
        if (r->isActiveAndEnabled()) out.push_back(r);
}

void MeshRenderer::SetFloat(std::string_view name, float value) {
    for (auto& [k, v] : _floats)
        if (k == name) {
            v = value;
            return;
        }
    _floats.emplace_back(std::string(name), value);
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    // The colour is copied once, here: a later change to the material's colour does not reach this
    // renderer, and passing null keeps the colour it has.
    _sharedMaterial = Handle<Material>(material);
    if (material) _color = material->color();
}

void MeshRenderer::SetModel(std::string name) {
    _model = std::move(name);
}

const std::shared_ptr<const Model>& MeshRenderer::LoadedModel() const {
    if (_model.empty()) {
        static const std::shared_ptr<const Model> none;
        return none;
    }
    // The name may have been set by a template's fields since the last look-up.
    if (_loadedName != _model) {
        // A null result is remembered with its name too, so a missing model is not looked up again
        // on each call. Clearing the model cache does not refresh this copy while the name stays
        // the same.
        _loadedModel = Model::Load(_model);
        _loadedName = _model;
    }
    return _loadedModel;
}

float MeshRenderer::GetFloat(std::string_view name) const {
    for (auto& [k, v] : _floats)
        if (k == name) return v;
    // A value set on the renderer wins even when it is 0.
    if (auto* material = _sharedMaterial.Get()) return material->GetFloat(name);
    return 0;
}

void MeshRenderer::OnEnable() {
    if (std::find(Renderers().begin(), Renderers().end(), this) == Renderers().end())
        Renderers().push_back(this);
}
void MeshRenderer::OnDisable() {
    std::erase(Renderers(), this);
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
    // "Box" and "Cube" are two names for the same shape.
    v.Enum("_shape", _shape,
           {{"Box", PrimitiveShape::Box},
            {"Cube", PrimitiveShape::Box},
            {"Sphere", PrimitiveShape::Sphere},
            {"Capsule", PrimitiveShape::Capsule},
            {"Cylinder", PrimitiveShape::Cylinder},
            {"Plane", PrimitiveShape::Plane},
            {"Quad", PrimitiveShape::Quad}})
        .Field("_model", _model)
        .Field("_color", _color)
        .Field("_lit", _lit)
        .Field("_sortingOrder", _sortingOrder);
}

REGISTER_COMPONENT(MeshRenderer);

}  // namespace Platform
