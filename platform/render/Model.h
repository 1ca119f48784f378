#pragma once
// A model from a glTF 2.0 binary (.glb) under content/Models: every triangle of every mesh its
// scene shows, with the nodes' transforms applied, gathered into one indexed list in the model's
// own space. Each corner carries its face's normal (the look is flat-shaded low poly) and its
// vertex colour (COLOR_0, white when the file has none). A colour's alpha is not see-through: it
// marks the corners that the renderer's colour tints (255) and those drawn as they are (0), so
// that one model serves every look of a place or a character. glTF is right-handed; our world is
// left-handed, so x is mirrored on loading and the triangles turned to keep facing out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"

namespace Platform {

struct ModelVertex {
    float x, y, z;
    float nx, ny, nz;
    uint8_t r, g, b, a;
};

class Model {
public:
    // Largest model accepted, in triangles: a file beyond it is refused rather than drawn slowly.
    static constexpr size_t kMaxTriangles = 200000;

    // content/Models/<name>.glb, loaded once and shared; none when the name is not a plain
    // relative path, or the file is missing or broken (logged once per name).
    static std::shared_ptr<const Model> Load(std::string_view name);
    // A .glb in memory; none with the reason in error when it does not parse or is not a model
    // this renderer can draw (triangles with float positions).
    static std::shared_ptr<const Model> FromGlb(const std::vector<uint8_t>& bytes, std::string& error);
    static void ClearCache();

    const std::vector<ModelVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    size_t triangleCount() const { return _indices.size() / 3; }
    // Of the bounding sphere around the model's origin.
    float radius() const { return _radius; }
    Vector3 boundsMin() const { return _min; }
    Vector3 boundsMax() const { return _max; }

private:
    std::vector<ModelVertex> _vertices;
    std::vector<uint32_t> _indices;
    float _radius = 0;
    Vector3 _min, _max;
};

}  // namespace Platform
