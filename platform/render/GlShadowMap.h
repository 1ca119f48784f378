#pragma once
// The scene light's shadow map: one depth texture drawn from the light, fitted to the part of the
// resort a camera sees, and sampled by the lit pass. Every caster (a shape or a model, each placed
// many times) is drawn in a handful of instanced calls whatever the number of kinds: the casters'
// triangles live in shared buffers the vertex stage reads by index, and the casters are drawn in at
// most kMaxCalls instanced calls, each padded to its largest mesh, split where the padding costs
// least.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector.h"
#include "platform/render/GlApi.h"

namespace Platform {

// What a camera sees, as the shadow fit needs it.
struct ShadowView {
    Vector3 position, forward, right, up;
    bool orthographic = false;
    float tanX = 1, tanY = 1, orthoX = 1, orthoY = 1, nearClip = 0.3f, farClip = 1000;
};

class GlShadowMap {
public:
    static constexpr int kSize = 2048;
    // How far past the seen ground the map reaches, and how high above it receivers stand.
    static constexpr float kReach = 60.0f;
    static constexpr float kReceiverHeight = 3.0f;
    // How far toward the light casters may stand outside the seen volume and still cast into it.
    static constexpr float kCasterReach = 25.0f;
    // Instanced calls the casters are drawn in at most.
    static constexpr int kMaxCalls = 4;

    // Meshes of these index counts (ascending), placed this many times each, split into at most
    // maxCalls runs of neighbours so that the vertices drawn (each run's largest count times its
    // casters) are fewest. Returns where each run ends (one past its last size).
    struct SizeUse {
        int count = 0, casters = 0;
    };
    static std::vector<size_t> PlanCalls(const std::vector<SizeUse>& sizes, int maxCalls);

    // Light space to the map's clip space (x, y, z in -1..1) for a light travelling along
    // lightDir, square, snapped to whole texels (so the shadows' edges hold still as the camera
    // slides), covering the ground (y = 0) and the receivers above it that the view sees.
    static Matrix4x4 Fit(const ShadowView& view, Vector3 lightDir);

    // Needs a current context; none when a shader or the target fails (error says why).
    static std::unique_ptr<GlShadowMap> Create(std::string& error);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Where a mesh's triangles sit in the shared buffers.
    struct Range {
        int offset = 0, count = 0;  // in indices
    };
    // Adds a mesh (positions at the start of each vertex of stride bytes) once; kept for good.
    Range AddMesh(const void* vertices, size_t stride, size_t vertexCount, const uint32_t* indices,
                  size_t indexCount);

    void BeginFrame();
    // A caster placed by the top three rows of its model matrix.
    void AddCaster(const float rows[12], Range mesh);
    int casters() const { return _casterCount; }
    // Draws the casters' depth; leaves the framebuffer and viewport as they were. Returns the
    // draw calls made.
    int Draw(const Matrix4x4& lightViewProj);
    GLuint texture() const { return _depth; }

private:
    GlShadowMap() = default;
    bool Build(std::string& error);
    struct Caster {
        float rows[12];
        float range[2];  // offset, count (whole numbers, exact as floats)
    };
    struct Group {
        int size = 0;  // the mesh's index count
        std::vector<Caster> casters;
    };

    GLuint _program = 0, _fbo = 0, _depth = 0;
    GLuint _positionBuffer = 0, _positionTexture = 0, _indexBuffer = 0, _indexTexture = 0;
    GLuint _vao = 0, _instanceVbo = 0;
    GLint _viewProj = -1, _positions = -1, _indices = -1;
    size_t _instanceCapacity = 0;
    std::vector<float> _meshPositions;  // xyzw
    std::vector<uint32_t> _meshIndices;
    bool _meshesDirty = false;
    std::vector<Group> _groups;  // one per index count, in the order first seen
    std::vector<const Group*> _sorted;
    std::vector<SizeUse> _sizes;
    std::vector<Caster> _upload;
    int _casterCount = 0;
};

}  // namespace Platform
