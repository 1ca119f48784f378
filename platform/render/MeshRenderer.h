#pragma once
// Draws a built-in shape with one flat material colour, lit from the scene's light direction, or a
// model from content/Models whose vertex colours the material colour tints.
// A colour with alpha below 1 is drawn see-through, after the solid shapes, far to near.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"

namespace Platform {

class Model;

class MeshRenderer : public Behaviour {
public:
    PrimitiveShape shape() const { return _shape; }
    void SetShape(PrimitiveShape s) { _shape = s; }
    // A model's name under content/Models, without ".glb"; empty: the shape is drawn.
    const std::string& model() const { return _model; }
    void SetModel(std::string name);
    // The model to draw, loaded on first use; none when no name is set or its file is missing or
    // broken (logged once), and the shape is drawn instead.
    const std::shared_ptr<const Model>& LoadedModel() const;
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Unlit shapes show their colour as it is, whatever the light.
    bool lit() const { return _lit; }
    void SetLit(bool lit) { _lit = lit; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Named float properties of this renderer's own material (outline switches and the like); one
    // not set here is read from the shared material, and is 0 when neither has it.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // The shared material the renderer draws with (none: its own colour). Taking one takes its colour.
    Material* sharedMaterial() const { return _sharedMaterial.Get(); }
    void SetSharedMaterial(Material* material);

    // Enabled renderers on active objects, in the order they were enabled.
    static std::vector<MeshRenderer*> Visible();
    // The same into a list the caller keeps from frame to frame.
    static void Visible(std::vector<MeshRenderer*>& out);

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PrimitiveShape _shape = PrimitiveShape::Box;
    Color _color = Color::white();
    bool _lit = true;
    int _sortingOrder = 0;
    std::vector<std::pair<std::string, float>> _floats;
    Handle<Material> _sharedMaterial;
    std::string _model;
    mutable std::shared_ptr<const Model> _loadedModel;
    mutable std::string _loadedName;  // the name _loadedModel was looked up for
};

}  // namespace Platform
