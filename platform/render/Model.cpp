/*
 * Turns a binary glTF file into one flat-shaded triangle list with vertex colours, and caches it
 * by name. Load checks the name, reads the file and calls FromGlb, which walks the scene's nodes
 * through AddNode; AddPrimitive then places each triangle in model space and hands its corners to
 * Builder for welding. A failure below returns false with the reason in error, which abandons the
 * whole model rather than leaving a partial one. Load logs the reason and caches null.
 */
#include "platform/render/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace Platform {

namespace {

// Column-major like glTF's own matrices: m[col * 4 + row].
using Mat = std::array<double, 16>;

Mat Identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// The product applies b first and then a, so a node's world matrix is Multiply(parent, local); the
// order cannot be swapped.
Mat Multiply(const Mat& a, const Mat& b) {
    Mat r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    return r;
}

Mat NodeMatrix(const tinygltf::Node& n) {
    // A full matrix takes precedence over separate translation, rotation and scale. Each of those
    // that is absent falls back to its neutral value.
    if (n.matrix.size() == 16) {
        Mat m;
        std::copy(n.matrix.begin(), n.matrix.end(), m.begin());
        return m;
    }
    const double tx = n.translation.size() == 3 ? n.translation[0] : 0,
                 ty = n.translation.size() == 3 ? n.translation[1] : 0,
                 tz = n.translation.size() == 3 ? n.translation[2] : 0;
    double qx = 0, qy = 0, qz = 0, qw = 1;
    if (n.rotation.size() == 4)
        qx = n.rotation[0], qy = n.rotation[1], qz = n.rotation[2], qw = n.rotation[3];
    const double sx = n.scale.size() == 3 ? n.scale[0] : 1, sy = n.scale.size() == 3 ? n.scale[1] : 1,
                 sz = n.scale.size() == 3 ? n.scale[2] : 1;
    const double xx = qx * qx, yy = qy * qy, zz = qz * qz, xy = qx * qy, xz = qx * qz, yz = qy * qz,
                 wx = qw * qx, wy = qw * qy, wz = qw * qz;
    // Translation times rotation times scale: each rotation column is multiplied by its own axis
    // scale. The formula expects a unit quaternion. A quarter turn about y has qy = qw = 0.7071,
    // so yy and wy are 0.5 and the first column becomes (0, 0, -1).
    return {(1 - 2 * (yy + zz)) * sx,
            2 * (xy + wz) * sx,
            2 * (xz - wy) * sx,
            0,
            2 * (xy - wz) * sy,
            (1 - 2 * (xx + zz)) * sy,
            2 * (yz + wx) * sy,
            0,
            2 * (xz + wy) * sz,
            2 * (yz - wx) * sz,
            (1 - 2 * (xx + yy)) * sz,
            0,
            tx,
            ty,
            tz,
            1};
}

// One accessor's elements, read with every offset and length checked against its buffer.
class AccessorReader {
public:
    // On failure error is set and ok() stays false with no data pointer. Float and Index do no
    // checks of their own, so a caller must test ok() first and keep the element number below
    // count().
    AccessorReader(const tinygltf::Model& m, int index, std::string& error) {
        if (index < 0 || size_t(index) >= m.accessors.size()) {
            error = "an accessor index is out of range";
            return;
        }
        const auto& a = m.accessors[size_t(index)];
        if (a.sparse.isSparse) {
            error = "sparse accessors are not supported";
            return;
        }
        if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) {
            error = "an accessor has no buffer view";
            return;
        }
        const auto& view = m.bufferViews[size_t(a.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= m.buffers.size()) {
            error = "a buffer view has no buffer";
            return;
        }
        const auto& buffer = m.buffers[size_t(view.buffer)].data;
        _components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        _componentSize = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        if (_components <= 0 || _componentSize <= 0) {
            error = "an accessor has an unknown type";
            return;
        }
        const size_t element = size_t(_components) * size_t(_componentSize);
        // A stride of 0 in the file means the elements are tightly packed.
        _stride = view.byteStride ? view.byteStride : element;
        _count = a.count;
        _type = a.componentType;
        _normalized = a.normalized;
        const size_t start = view.byteOffset + a.byteOffset;
        // The last element needs only its own bytes, not a full stride: three float triples at
        // stride 16 need 2 * 16 + 12 = 44 bytes.
        const size_t needed = _count == 0 ? 0 : (_count - 1) * _stride + element;
        // start is compared with the buffer size before it is subtracted from it, because the
        // unsigned difference would otherwise wrap to a huge number.
        if (_stride < element || view.byteOffset > buffer.size() || a.byteOffset > view.byteLength ||
            start > buffer.size() || needed > buffer.size() - start ||
            a.byteOffset + needed > view.byteLength) {
            error = "an accessor reads past its buffer";
            return;
        }
        _data = buffer.data() + start;
        _ok = true;
    }
    bool ok() const { return _ok; }
    size_t count() const { return _count; }
    int components() const { return _components; }
    int componentType() const { return _type; }
    // Component c of element i as a float (normalised integers to 0..1).
    float Float(size_t i, int c) const {
        const uint8_t* p = _data + i * _stride + size_t(c) * size_t(_componentSize);
        switch (_type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied rather than cast, since the bytes need not be aligned for a float.
                std::memcpy(&f, p, 4);
                // NaN and infinity become 0, so they cannot spread into the normals and bounds.
                return std::isfinite(f) ? f : 0.0f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return _normalized ? *p / 255.0f : float(*p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return _normalized ? v / 65535.0f : float(v);
            }
            default:
                return 0.0f;
        }
    }
    // Widens an index to 32 bits. Whether it points at an existing vertex is for the caller to
    // check.
    uint32_t Index(size_t i) const {
        const uint8_t* p = _data + i * _stride;
        switch (_type) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            default: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
    }

private:
    const uint8_t* _data = nullptr;
    size_t _count = 0, _stride = 0;
    int _components = 0, _componentSize = 0, _type = 0;
    bool _normalized = false, _ok = false;
};

// Collects the triangles of all nodes into one vertex list and one index list, so vertices weld
// across primitives as well.
struct Builder {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
    // Corners that are the same in every field share one vertex.
    std::unordered_map<std::string, uint32_t> seen;

    void Corner(const ModelVertex& v) {
        // The key is the vertex's raw bytes, so welding needs exact equality, normal and colour
        // included. Corners at the same place on two differently facing sides stay separate, which
        // keeps the edge between them hard.
        std::string key(reinterpret_cast<const char*>(&v), sizeof v);
        // The number offered is the one the vertex will get if it is new; for a known key emplace
        // keeps the old number. Corners A B C A C D become four vertices and the indices 0 1 2 0 2
        // 3.
        const auto [it, fresh] = seen.emplace(std::move(key), uint32_t(vertices.size()));
        if (fresh) vertices.push_back(v);
        indices.push_back(it->second);
    }
};

uint8_t Byte(float f) {
    return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

// Returning true without adding anything means the primitive was skipped, which is not an error;
// false stops the whole model.
bool AddPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, const Mat& world, Builder& out,
                  std::string& error) {
    // A mode of -1 means the file gave none and counts as a triangle list. Strips and fans are
    // skipped like points and lines.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
        return true;  // points and lines: nothing to fill
    const auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) return true;
    AccessorReader positions(m, pos->second, error);
    if (!positions.ok()) return false;
    if (positions.components() != 3 || positions.componentType() != TINYGLTF_COMPONENT_TYPE_FLOAT) {
        error = "positions are not float triples";
        return false;
    }
    std::optional<AccessorReader> colours;
    if (const auto col = prim.attributes.find("COLOR_0"); col != prim.attributes.end()) {
        colours.emplace(m, col->second, error);
        if (!colours->ok()) return false;
        // Colours are looked up with the same vertex number as positions, so the counts must
        // agree. Three components are accepted and drawn opaque.
        if (colours->count() != positions.count() || colours->components() < 3) {
            error = "vertex colours do not match the positions";
            return false;
        }
    }
    // Vertex numbers in drawing order: the file's indices when it has them, otherwise 0, 1, 2 and
    // so on.
    std::vector<uint32_t> order;
    if (prim.indices >= 0) {
        AccessorReader idx(m, prim.indices, error);
        if (!idx.ok()) return false;
        if (idx.components() != 1) {
            error = "indices are not scalars";
            return false;
        }
        order.reserve(idx.count());
        for (size_t i = 0; i < idx.count(); ++i) {
            const uint32_t k = idx.Index(i);
            // This is the bounds check for both positions and colours, which are read by this
            // number below.
            if (k >= positions.count()) {
                error = "an index points past the vertices";
                return false;
            }
            order.push_back(k);
        }
    } else {
        for (size_t i = 0; i < positions.count(); ++i) order.push_back(uint32_t(i));
    }
    // Checked before anything of this primitive is added, and counted over all primitives so far,
    // so many small meshes cannot add up past the limit.
    if (out.indices.size() / 3 + order.size() / 3 > Model::kMaxTriangles) {
        error = "the model has more than " + std::to_string(Model::kMaxTriangles) + " triangles";
        return false;
    }
    const auto place = [&](uint32_t k) {
        const double x = positions.Float(k, 0), y = positions.Float(k, 1), z = positions.Float(k, 2);
        // Into our left-handed space: x mirrored.
        return Vector3{-float(world[0] * x + world[4] * y + world[8] * z + world[12]),
                       float(world[1] * x + world[5] * y + world[9] * z + world[13]),
                       float(world[2] * x + world[6] * y + world[10] * z + world[14])};
    };
    // One or two indices left at the end are ignored: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < order.size(); t += 3) {
        // Mirroring turns a face inside out: its last two corners swap back.
        const uint32_t ks[3] = {order[t], order[t + 2], order[t + 1]};
        const Vector3 p[3] = {place(ks[0]), place(ks[1]), place(ks[2])};
        // The normal comes from the placed corners, so it already includes the node's transform
        // and the mirroring; normals stored in the file are not read.
        Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
        const float len = n.magnitude();
        // The cross product's length is twice the triangle's area. Written as a negated test so
        // that a NaN length is skipped too, before the division below.
        if (!(len > 1e-12f)) continue;  // a sliver has no face to shade
        n = n * (1.0f / len);
        for (int c = 0; c < 3; ++c) {
            ModelVertex v{};
            // Adding zero turns -0 into 0, so that equal corners weld whatever sign their zeros took.
            v.x = p[c].x + 0.0f, v.y = p[c].y + 0.0f, v.z = p[c].z + 0.0f;
            v.nx = n.x + 0.0f, v.ny = n.y + 0.0f, v.nz = n.z + 0.0f;
            if (colours) {
                v.r = Byte(colours->Float(ks[c], 0));
                v.g = Byte(colours->Float(ks[c], 1));
                v.b = Byte(colours->Float(ks[c], 2));
                v.a = colours->components() == 4 ? Byte(colours->Float(ks[c], 3)) : 255;
            } else {
                v.r = v.g = v.b = v.a = 255;
            }
            out.Corner(v);
        }
    }
    return true;
}

// Walks depth first, passing the accumulated matrix down. Roots start at depth 0 and depth 64 is
// still accepted, so a cycle among the nodes ends in an error instead of endless recursion.
bool AddNode(const tinygltf::Model& m, int index, const Mat& parent, Builder& out, std::string& error,
             int depth) {
    if (index < 0 || size_t(index) >= m.nodes.size() || depth > 64) {
        error = "a node index is out of range (or the nodes form a loop)";
        return false;
    }
    const auto& node = m.nodes[size_t(index)];
    const Mat world = Multiply(parent, NodeMatrix(node));
    if (node.mesh >= 0) {
        if (size_t(node.mesh) >= m.meshes.size()) {
            error = "a node's mesh index is out of range";
            return false;
        }
        for (const auto& prim : m.meshes[size_t(node.mesh)].primitives)
            if (!AddPrimitive(m, prim, world, out, error)) return false;
    }
    for (const int child : node.children)
        if (!AddNode(m, child, world, out, error, depth + 1)) return false;
    return true;
}

// Models are self-contained binaries: nothing outside the file is ever read, and pictures are
// not decoded (the look comes from vertex colours).
bool NoFile(const std::string&, void*) {
    return false;
}
std::string SamePath(const std::string& p, void*) {
    return p;
}
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    // Filling in err gives FromGlb a reason to pass on when a file refers to outside data.
    if (err) *err = "models may not refer to other files";
    return false;
}
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "models are never written";
    return false;
}
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // Reporting success lets a model that contains pictures load all the same.
    return true;
}

// Names are plain relative paths inside the models folder.
bool SafeName(std::string_view name) {
    // Checked on the text alone, before a path is built: "props/crate" passes, while "../crate"
    // and "/crate" are refused.
    if (name.empty() || name.size() > 200 || name.front() == '/') return false;
    const std::filesystem::path p{std::string(name)};
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return !p.has_root_name();
}

// The mutex guards the map. std::less<> allows a look-up by string_view without building a string.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models;  // null: known broken
};
Cache& C() {
    static Cache c;
    return c;
}

}  // namespace

// Gives null with error set on failure, and otherwise a model with at least one triangle. It does
// not touch the cache.
std::shared_ptr<const Model> Model::FromGlb(const std::vector<uint8_t>& bytes, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&NoFile, &SamePath, &NoRead, &NoWrite, nullptr});
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model gltf;
    std::string err, warn;
    // The loader takes the length as an unsigned int, so larger input is turned away before the
    // cast could cut it short.
    if (bytes.empty() || bytes.size() > 0xffffffffu ||
        !loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(), unsigned(bytes.size()), "")) {
        error = err.empty() ? "not a glTF binary" : err;
        return nullptr;
    }
    Builder b;
    std::vector<int> roots;
    if (!gltf.scenes.empty()) {
        // A missing or out-of-range default scene falls back to the first one.
        const size_t s = gltf.defaultScene >= 0 && size_t(gltf.defaultScene) < gltf.scenes.size()
                             ? size_t(gltf.defaultScene)
                             : 0;
        roots = gltf.scenes[s].nodes;
    } else {
        for (size_t i = 0; i < gltf.nodes.size(); ++i) roots.push_back(int(i));
    }
    for (const int r : roots)
        if (!AddNode(gltf, r, Identity(), b, error, 0)) return nullptr;
    // The bounds below start from vertex 0, so an empty result has to leave here.
    if (b.indices.empty()) {
        error = "the model has no triangles";
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->_min = {b.vertices[0].x, b.vertices[0].y, b.vertices[0].z};
    model->_max = model->_min;
    float r2 = 0;
    for (const auto& v : b.vertices) {
        model->_min = {std::min(model->_min.x, v.x), std::min(model->_min.y, v.y),
                       std::min(model->_min.z, v.z)};
        model->_max = {std::max(model->_max.x, v.x), std::max(model->_max.y, v.y),
                       std::max(model->_max.z, v.z)};
        // The radius is measured from the model's origin, not from the middle of its box; a
        // farthest vertex at (3, 4, 0) gives 25 here and a radius of 5.
        r2 = std::max(r2, v.x * v.x + v.y * v.y + v.z * v.z);
    }
    model->_radius = std::sqrt(r2);
    // Moved only after the bounds loop has read the vertices.
    model->_vertices = std::move(b.vertices);
    model->_indices = std::move(b.indices);
    return model;
}

std::shared_ptr<const Model> Model::Load(std::string_view name) {
    auto& c = C();
    // Held through reading and parsing, so two threads asking for the same name load it once;
    // requests for other names wait meanwhile.
    std::lock_guard lock(c.mutex);
    if (const auto it = c.models.find(name); it != c.models.end()) return it->second;
    std::shared_ptr<const Model> model;
    if (!SafeName(name)) {
        Debug::LogError("[Model] Refused model name \"" + std::string(name.substr(0, 120)) + "\"");
    } else {
        const auto file = Paths::ContentDir() / "Models" / (std::string(name) + ".glb");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Debug::LogWarning("[Model] No model " + std::string(name) + " (" + file.string() + ")");
        } else {
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
            std::string error;
            model = FromGlb(bytes, error);
            if (!model) Debug::LogError("[Model] " + file.string() + " cannot be drawn: " + error);
        }
    }
    // Failures are stored as null too, refused names included, so each is logged once and not
    // retried until ClearCache.
    c.models.emplace(std::string(name), model);
    return model;
}

// Drops only the cache's own references: a model still held elsewhere lives on, and the next Load
// of its name reads the file again.
void Model::ClearCache() {
    auto& c = C();
    std::lock_guard lock(c.mutex);
    c.models.clear();
}

}  // namespace Platform
