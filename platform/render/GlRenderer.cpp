/*
 * Draws a whole frame with OpenGL: cameras that feed textures, then the screen's cameras, then the
 * UI. For each camera DrawFromCamera clears and fills a View, and DrawCamera sorts what is visible
 * into instance lists for solid shapes and a deferred list for see-through ones, sprites and
 * particles. The deferred items and the UI go as triangles into one CPU-side batch, which Flush
 * uploads and draws with whatever program and state are current. Any change to state the batch
 * depends on therefore has to come after a Flush. The GL context must be current throughout, from
 * Create to the destructor.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlFramebuffer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RenderTextureImage.h"

namespace Platform {

namespace {
// The mesh vertex shader repeats this share as the literals 0.4 and 0.6. Change them together, or
// see-through shapes, shaded on the CPU by View::Shade, no longer match solid ones.
constexpr float kAmbient = 0.4f;
// The texture unit the lit pass reads the shadow map from (0 is the streamed passes').
constexpr int kShadowUnit = 3;

// Whether a sphere may fall inside the shadow map's box (its clip space is -1..1 on each axis).
bool InShadowMap(const Matrix4x4& lightViewProj, Vector3 centre, float radius) {
    // The length of a matrix row is how far one world unit can move that clip coordinate. With a
    // row of length 0.05 a radius of 2 becomes 0.1, so a centre passes up to 1.1. The x extent
    // serves y as well, which counts on a light box scaled alike on both.
    const Vector3 c = lightViewProj.MultiplyPoint(centre);
    const float rx =
        radius * Vector3{lightViewProj.m[0][0], lightViewProj.m[0][1], lightViewProj.m[0][2]}.magnitude();
    const float rz =
        radius * Vector3{lightViewProj.m[2][0], lightViewProj.m[2][1], lightViewProj.m[2][2]}.magnitude();
    return std::fabs(c.x) <= 1.0f + rx && std::fabs(c.y) <= 1.0f + rx && std::fabs(c.z) <= 1.0f + rz;
}

// Solid shapes: the model matrix comes per instance; faces are lit flat. A face's shade is the same
// over all of it (a directional light, and the eye on one side of its plane), so it is worked out
// per vertex from the face's normal, carried with each vertex, and the fragment stage only writes
// it: on a software rasteriser that stage runs for every pixel of the frame.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aRow0;
layout(location = 2) in vec4 aRow1;
layout(location = 3) in vec4 aRow2;
layout(location = 4) in vec4 aColor;
layout(location = 5) in float aLit;
layout(location = 6) in vec3 aFaceNormal;
// A model's own colours; white for the shapes. Alpha says whether the renderer's colour tints the
// corner (a shirt, a wall) or leaves it as drawn (skin, trim).
layout(location = 7) in vec4 aVertexColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uForward;
uniform int uOrtho;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform mat4 uLightViewProj;
// The face's colour in the light and in shadow (the same where the light does not reach it), and
// where the fragment falls in the shadow map (0..1).
flat out vec4 vColor;
flat out vec3 vShaded;
out vec3 vShadowAt;
void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    vec3 c = aVertexColor.a > 0.5 ? aColor.rgb * aVertexColor.rgb : aVertexColor.rgb;
    vec3 dark = c;
    if (aLit > 0.5) {
        // Normals go through the inverse transpose of the model's linear part.
        vec3 n = inverse(mat3(aRow0.xyz, aRow1.xyz, aRow2.xyz)) * aFaceNormal;
        n = dot(n, n) > 1e-20 ? normalize(n) : vec3(0.0, 1.0, 0.0);
        vec3 toEye = uOrtho == 1 ? -uForward : uEye - world;
        if (dot(n, toEye) < 0.0) n = -n;
        float d = max(0.0, dot(n, uToLight));
        dark = c * 0.4 * uLightColor;
        c = c * (0.4 + 0.6 * d) * uLightColor;
        if (d <= 0.0) dark = c;
    }
    vColor = vec4(c, aColor.a);
    vShaded = dark;
    vShadowAt = (uLightViewProj * vec4(world, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
// Four taps of the driver's filtered comparison, half a texel apart: a soft shadow edge. Faces the
// light does not reach are not looked up at all.
const char* kMeshFragment = R"(#version 330 core
flat in vec4 vColor;
flat in vec3 vShaded;
in vec3 vShadowAt;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uTexel;
out vec4 oColor;
void main() {
    vec3 c = vColor.rgb;
    if (uShadows == 1 && vShaded != c) {
        float h = 0.5 * uTexel;
        float seen = 0.25 * (texture(uShadowMap, vShadowAt + vec3(-h, -h, 0.0)) +
                             texture(uShadowMap, vShadowAt + vec3(h, -h, 0.0)) +
                             texture(uShadowMap, vShadowAt + vec3(-h, h, 0.0)) +
                             texture(uShadowMap, vShadowAt + vec3(h, h, 0.0)));
        if (seen < 1.0) c = mix(vShaded, c, seen);
    }
    oColor = vec4(c, vColor.a);
}
)";
// Everything streamed: see-through shapes (shaded on the CPU), sprites, particles and the UI.
const char* kStreamVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kStreamFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    if (vUv.x < 0.0)
        oColor = vColor;  // a solid fill: no texture to read
    else
        oColor = texture(uTexture, vUv) * vColor;
}
)";

// Solid fills alone (see-through shapes, particles, large UI fills): a software rasteriser runs
// both sides of a branch, so the sprite shader samples its texture even for fills; this one reads
// none.
const char* kSolidFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

// A shaped mask writes the stencil where its picture is opaque: the see-through pixels are
// discarded, so a rounded rectangle or a round picture clips to its outline.
const char* kMaskFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    if (vUv.x >= 0.0 && texture(uTexture, vUv).a < 0.5) discard;
    oColor = vColor;
}
)";

// Our projection maps depth to 0..w; GL clips -w..w.
Matrix4x4 ToGlDepth(const Matrix4x4& m) {
    // Relies on a default matrix being the identity, so that only z changes, to 2z - w. With w =
    // 10, depths 0, 5 and 10 become -10, 0 and 10, which is GL's near-to-far range.
    Matrix4x4 fix;
    fix.m[2][2] = 2.0f;
    fix.m[2][3] = -1.0f;
    return fix * m;
}

// The sign tells whether the transform mirrors: a scale of (-1, 1, 1) gives -1, while (-1, -1, 1)
// gives 1 because two mirrorings cancel. Mirrored shapes have their winding reversed, so callers
// use the sign to pick the front face or flip a normal.
float Determinant3(const Matrix4x4& m) {
    const auto& a = m.m;
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// A shape's vertices (position, face normal) and triangles for flat shading with shared vertices.
// A face's shade is a flat output, taken from its last vertex: each triangle is turned (keeping
// its winding) so that its last corner is a vertex no other triangle takes its normal from, and
// its other corners share whatever vertex sits there. The vertex stage then runs about once per
// triangle instead of three times.
void FlatShadedMesh(const PrimitiveMesh& mesh, std::vector<float>& vertices, std::vector<uint32_t>& indices) {
    // One output vertex. Once taken, its normal belongs to exactly one triangle and must not be
    // changed; until then the normal is a zero placeholder, which does no harm because no triangle
    // ends on that vertex.
    struct Slot {
        int position;
        Vector3 normal;
        bool taken;
    };
    std::vector<Slot> slots;
    // For each mesh position, the slots made from it so far, so a free one is found without
    // scanning them all.
    std::vector<std::vector<int>> at(mesh.vertices.size());
    const auto add = [&](int position, Vector3 normal, bool taken) {
        slots.push_back({position, normal, taken});
        at[static_cast<size_t>(position)].push_back(static_cast<int>(slots.size()) - 1);
        return static_cast<int>(slots.size()) - 1;
    };
    // For the two corners that do not set the shade: only the position matters there, so the first
    // slot will do, whatever normal it carries.
    const auto any = [&](int position) {
        const auto& here = at[static_cast<size_t>(position)];
        return here.empty() ? add(position, {}, false) : here.front();
    };
    indices.clear();
    for (const auto& t : mesh.triangles) {
        const Vector3 a = mesh.vertices[t[0]], b = mesh.vertices[t[1]], c = mesh.vertices[t[2]];
        // Left unnormalised; the vertex shader normalises after applying the instance's transform.
        const Vector3 n = Vector3::Cross(b - a, c - a);
        int turn = 0, last = -1;
        // Turn r puts corner (r + 2) % 3 last, so corners 2, 0 and 1 are tried in that order. Take
        // a quad split into 0,1,2 and 0,2,3. The first triangle adds a slot for position 2 and
        // shares new ones for 0 and 1. The second finds nothing at 3, then the free slot at 0, and
        // is stored as 2,3,0. The quad ends up with four vertices instead of six.
        for (int r = 0; r < 3 && last < 0; ++r)
            for (int sl : at[static_cast<size_t>(t[(r + 2) % 3])])
                if (!slots[static_cast<size_t>(sl)].taken) {
                    turn = r;
                    last = sl;
                    break;
                }
        // No corner had a free slot, so a new one is made for the third corner. The turn is still
        // 0 here, which is what puts that corner last.
        if (last < 0) last = add(t[2], n, true);
        slots[static_cast<size_t>(last)].taken = true;
        slots[static_cast<size_t>(last)].normal = n;
        indices.push_back(static_cast<uint32_t>(any(t[turn])));
        indices.push_back(static_cast<uint32_t>(any(t[(turn + 1) % 3])));
        indices.push_back(static_cast<uint32_t>(last));
    }
    // Six floats per vertex, position then normal. Build's attribute pointers and the shadow map's
    // stride both count on this layout.
    vertices.clear();
    for (const Slot& sl : slots) {
        const Vector3 p = mesh.vertices[static_cast<size_t>(sl.position)];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, sl.normal.x, sl.normal.y, sl.normal.z});
    }
}

Color32 ToBytes(Color c) {
    return Color32(c);
}
// A colour as the bytes of the frame would hold it, so GPU and picture colours agree exactly.
Color Quantised(Color c) {
    const Color32 b(c);
    return {b.r / 255.0f, b.g / 255.0f, b.b / 255.0f, b.a / 255.0f};
}
}  // namespace

// What the passes need to know of one camera, worked out once in DrawFromCamera. The half-extents
// tanX and tanY serve perspective cameras, orthoX and orthoY orthographic ones; directions are
// unit length and toLight points against the light's travel.
struct GlRenderer::View {
    Matrix4x4 viewProj;  // GL clip space
    Matrix4x4 worldToCamera;
    Vector3 position, forward, right, up;
    bool orthographic = false;
    float tanX = 1, tanY = 1, orthoX = 1, orthoY = 1, nearClip = 0.3f, farClip = 1000;
    Vector3 toLight;
    Color lightColor = Color::white();
    bool shadows = false;
    Matrix4x4 lightViewProj;  // world to the shadow map's clip space

    // False when a sphere lies wholly outside the view volume.
    bool MayBeSeen(Vector3 centre, float radius) const {
        const Vector3 c = worldToCamera.MultiplyPoint(centre);
        if (c.z + radius < nearClip || c.z - radius > farClip) return false;
        if (orthographic) return std::fabs(c.x) <= orthoX + radius && std::fabs(c.y) <= orthoY + radius;
        // Dividing by the length of the slanted plane's normal turns the test into a true
        // distance. With tanX = 1 and a centre at x = 12, z = 10, the distance is (10 - 12) *
        // 0.707 = -1.41: a sphere of radius 2 is kept, one of radius 1 is dropped.
        const float kx = 1.0f / std::sqrt(1.0f + tanX * tanX), ky = 1.0f / std::sqrt(1.0f + tanY * tanY);
        return (tanX * c.z - std::fabs(c.x)) * kx >= -radius && (tanY * c.z - std::fabs(c.y)) * ky >= -radius;
    }
    // The normal must be unit length and already turned to the eye. A dot product of 0.5 with the
    // light gives 0.4 + 0.6 * 0.5 = 0.7 of the base colour; a face turned away keeps 0.4. Alpha
    // passes through unchanged, and the shadow map is not consulted.
    Color Shade(Color base, Vector3 normal, bool lit) const {
        if (!lit) return base;
        const float k = kAmbient + (1.0f - kAmbient) * std::max(0.0f, Vector3::Dot(normal, toLight));
        return {base.r * k * lightColor.r, base.g * k * lightColor.g, base.b * k * lightColor.b, base.a};
    }
};

GlRenderer::GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Major and minor are folded into one number: 3.2 gives 32 and is refused, 4.1 gives 41 and
    // passes.
    if (major * 10 + minor < 33) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        error = std::string("OpenGL 3.3 core is needed; the driver offers ") + (version ? version : "none");
        return nullptr;
    }
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // When Build fails, the half-built renderer is destroyed here, and error already says which
    // step it was.
    if (!r->Build(error)) return nullptr;
    return r;
}

GlRenderer::~GlRenderer() {
    // The cache goes first because it holds a callback into Flush, which needs the stream buffer,
    // vertex array and programs deleted below.
    _textures.reset();
    glDeleteProgram(_meshProgram);
    glDeleteProgram(_streamProgram);
    glDeleteProgram(_maskProgram);
    glDeleteProgram(_solidProgram);
    glDeleteBuffers(kShapeKinds, _shapeVbo.data());
    glDeleteBuffers(kShapeKinds, _shapeIbo.data());
    glDeleteVertexArrays(kShapeKinds, _shapeVao.data());
    for (auto& b : _models) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
        glDeleteVertexArrays(1, &b.vao);
    }
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteBuffers(1, &_streamVbo);
    glDeleteVertexArrays(1, &_streamVao);
}

// The per-instance attributes (model rows, colour, lit) from the instance buffer, on the bound
// vertex array.
void GlRenderer::SetInstanceAttributes() {
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind has to
    // come first. The caller must have bound the vertex array that is to receive the attributes.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    for (int row = 0; row < 3; ++row) {
        glEnableVertexAttribArray(1 + row);
        // Locations 1 to 3 are the rows in the mesh vertex shader; row 2 starts 32 bytes into the
        // instance's matrix. The divisor of 1 below makes the value advance once per instance
        // instead of once per vertex.
        glVertexAttribPointer(1 + row, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              at(offsetof(Instance, rows) + row * 4 * sizeof(float)));
        glVertexAttribDivisor(1 + row, 1);
    }
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
    glVertexAttribDivisor(4, 1);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, lit)));
    glVertexAttribDivisor(5, 1);
}

// Finds a model by pointer identity and uploads it the first time it is met. The entry shares
// ownership of the model, so its address cannot be reused by another model while the entry stands.
GlRenderer::ModelBuffers& GlRenderer::BuffersFor(const std::shared_ptr<const Model>& model) {
    for (auto& b : _models)
        if (b.model == model) return b;
    ModelBuffers& b = _models.emplace_back();
    b.model = model;
    b.indexCount = static_cast<int>(model->indices().size());
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(model->vertices().size() * sizeof(ModelVertex)),
                 model->vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(model->indices().size() * sizeof(uint32_t)),
                 model->indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          reinterpret_cast<const void*>(offsetof(ModelVertex, nx)));
    glEnableVertexAttribArray(7);
    // Normalised bytes reach the shader as 0 to 1, so its test of alpha above 0.5 splits between
    // 127 (0.498) and 128 (0.502).
    glVertexAttribPointer(7, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ModelVertex),
                          reinterpret_cast<const void*>(offsetof(ModelVertex, r)));
    SetInstanceAttributes();
    // The element buffer binding is part of the vertex array, so the array is unbound before
    // anything else, such as the shadow map's upload, can bind another index buffer into it.
    glBindVertexArray(0);
    if (_shadow)
        b.caster = _shadow->AddMesh(model->vertices().data(), sizeof(ModelVertex), model->vertices().size(),
                                    model->indices().data(), model->indices().size());
    const Vector3 extent = model->boundsMax() - model->boundsMin();
    // Flat means a height under 2% of the larger horizontal extent: 10 by 0.1 by 6 is flat because
    // 0.1 < 0.2, and so casts no shadow. The tiny floor makes a model with no extent at all count
    // as flat too, since 0 < 0 would not.
    b.flat = extent.y < 0.02f * std::max({extent.x, extent.z, 1e-6f});
    return b;
}

bool GlRenderer::Build(std::string& error) {
    // A program that fails to link ends Build with error filled in. The shadow map is the
    // exception: its failure is logged and leaves _shadow null, which later code tests before use.
    _meshProgram = GlLinkProgram(kMeshVertex, kMeshFragment, "shape", error);
    if (!_meshProgram) return false;
    _streamProgram = GlLinkProgram(kStreamVertex, kStreamFragment, "sprite", error);
    if (!_streamProgram) return false;
    _meshViewProj = glGetUniformLocation(_meshProgram, "uViewProj");
    _meshEye = glGetUniformLocation(_meshProgram, "uEye");
    _meshForward = glGetUniformLocation(_meshProgram, "uForward");
    _meshOrtho = glGetUniformLocation(_meshProgram, "uOrtho");
    _meshToLight = glGetUniformLocation(_meshProgram, "uToLight");
    _meshLightColor = glGetUniformLocation(_meshProgram, "uLightColor");
    _meshLightViewProj = glGetUniformLocation(_meshProgram, "uLightViewProj");
    _meshShadows = glGetUniformLocation(_meshProgram, "uShadows");
    _meshShadowMap = glGetUniformLocation(_meshProgram, "uShadowMap");
    _meshTexel = glGetUniformLocation(_meshProgram, "uTexel");
    {
        // Without a shadow map the world is drawn as before, unshadowed.
        std::string shadowError;
        // Has to exist before the shape loop below, where each shape's mesh is registered with it
        // as a possible caster.
        _shadow = GlShadowMap::Create(shadowError);
        if (!_shadow) Debug::LogWarning("[GL] No shadows: " + shadowError);
    }
    _streamViewProj = glGetUniformLocation(_streamProgram, "uViewProj");
    _streamTexture = glGetUniformLocation(_streamProgram, "uTexture");
    _solidProgram = GlLinkProgram(kStreamVertex, kSolidFragment, "fill", error);
    if (!_solidProgram) return false;
    _solidViewProj = glGetUniformLocation(_solidProgram, "uViewProj");
    _maskProgram = GlLinkProgram(kStreamVertex, kMaskFragment, "mask", error);
    if (!_maskProgram) return false;
    _maskViewProj = glGetUniformLocation(_maskProgram, "uViewProj");
    _maskTexture = glGetUniformLocation(_maskProgram, "uTexture");

    glGenBuffers(1, &_instanceVbo);
    glGenBuffers(kShapeKinds, _shapeVbo.data());
    glGenVertexArrays(kShapeKinds, _shapeVao.data());
    glGenBuffers(kShapeKinds, _shapeIbo.data());
    std::vector<float> flat;
    std::vector<uint32_t> indices;
    for (int k = 0; k < kShapeKinds; ++k) {
        // The loop index is used directly as the shape's enum value, so the shapes must be
        // numbered from 0 without gaps up to kShapeKinds. The two vectors are refilled for each
        // shape and keep their memory.
        FlatShadedMesh(PrimitiveMesh::Get(static_cast<PrimitiveShape>(k)), flat, indices);
        if (_shadow)
            _shapeCasters[k] = _shadow->AddMesh(flat.data(), 6 * sizeof(float), flat.size() / 6,
                                                indices.data(), indices.size());
        _shapeIndices[k] = static_cast<int>(indices.size());
        glBindVertexArray(_shapeVao[k]);
        glBindBuffer(GL_ARRAY_BUFFER, _shapeVbo[k]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.size() * sizeof(float)), flat.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _shapeIbo[k]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        SetInstanceAttributes();
    }

    glGenVertexArrays(1, &_streamVao);
    glGenBuffers(1, &_streamVbo);
    glBindVertexArray(_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
    glEnableVertexAttribArray(0);
    // These offsets and locations must agree with both Vertex and the stream vertex shader. The
    // vertex array remembers them, so Flush only has to bind it and upload.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    // The callback captures this, so the renderer must stay at one address while the cache lives;
    // Create keeps it on the heap.
    _textures = std::make_unique<GlTextureCache>([this] { Flush(); });
    // GL keeps an error until it is read, so this one check covers the whole setup. An error left
    // pending by earlier calls in the same context would fail the build as well.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "setting up the renderer's GPU objects failed (GL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

// Draws one camera into the framebuffer and viewport the caller has set; neither is chosen here.
// Both the screen's cameras and those drawing into textures come through it.
void GlRenderer::DrawFromCamera(const Camera& cam, float aspect, FrameStats& stats) {
    const Light* light = Light::Main();
    // Without a light the sun comes from above, front-left (pitch 50, yaw -30).
    const Vector3 lightDir =
        light ? light->direction() : (Quaternion::Euler(50, -30, 0) * Vector3::forward());
    // glClear obeys the depth mask: with writes off, the depth of the previous camera would
    // survive and hide this one's shapes.
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags()) {
        case CameraClearFlags::Skybox: {
            // Looking down on the resort, the top of the view is below the horizon: no sky shows,
            // and a plain clear saves the sky's draw.
            const Transform* ct = cam.transform();
            // The clamp keeps the half angle under 90 degrees, where the tangent has no finite
            // value.
            const float tanHalf =
                std::tan(std::clamp(cam.fieldOfView(), 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
            // The view direction through the middle of the top edge. With a 60 degree field of
            // view and the camera pitched 60 degrees down, y is -0.866 + 0.5 * 0.577 = -0.58 and
            // the clear is plain. At 20 degrees down it is -0.342 + 0.940 * 0.577 = 0.20, so the
            // sky is drawn.
            const Vector3 top = ct->forward().normalized() + ct->up().normalized() * tanHalf;
            if (cam.orthographic() || top.y > 0.0f) {
                DrawSky(cam.backgroundColor());
                break;
            }
            [[fallthrough]];
        }
        case CameraClearFlags::SolidColor: {
            const Color bg = cam.backgroundColor();
            // Through bytes, so the clear matches what a picture of this colour would show.
            const Color q = Quantised(Color{bg.r, bg.g, bg.b, 1.0f});
            glClearColor(q.r, q.g, q.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            // Earlier cameras' colours stay, and with fresh depth this camera's shapes are drawn
            // over them wherever they stood.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    View v;
    const Transform* t = cam.transform();
    v.worldToCamera = cam.worldToCameraMatrix();
    v.viewProj = ToGlDepth(cam.ProjectionMatrix(aspect) * v.worldToCamera);
    // Must use the same clamp and aspect as the projection in effect, since MayBeSeen culls with
    // these tangents.
    v.tanY = std::tan(std::clamp(cam.fieldOfView(), 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    v.tanX = v.tanY * aspect;
    v.orthoY = std::fabs(cam.orthographicSize());
    v.orthoX = v.orthoY * aspect;
    v.nearClip = cam.nearClipPlane();
    v.farClip = cam.farClipPlane();
    v.position = t->position();
    v.forward = t->forward().normalized();
    v.right = t->right().normalized();
    v.up = t->up().normalized();
    v.orthographic = cam.orthographic();
    v.toLight = (-lightDir).normalized();
    // A negative intensity counts as zero. Without a light the colour stays the View's default
    // white.
    if (light) v.lightColor = light->color() * std::max(0.0f, light->intensity());
    // The light box is fitted to this camera's view, so the shadow map is drawn anew for each
    // camera and holds only for the one being drawn.
    if (shadows()) {
        v.shadows = true;
        const ShadowView sv{v.position, v.forward, v.right,  v.up,       v.orthographic, v.tanX,
                            v.tanY,     v.orthoX,  v.orthoY, v.nearClip, v.farClip};
        v.lightViewProj = GlShadowMap::Fit(sv, lightDir);
    }
    DrawCamera(v, stats);
}

void GlRenderer::DrawSky(Color zenith) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The camera's colour overhead, paling toward a warm haze at the bottom of the view.
    const Color haze{1.0f, 0.97f, 0.9f, 1.0f};
    // The bottom colour lies 60% of the way to the haze: a red of 0.2 becomes 0.2 + (1.0 - 0.2) *
    // 0.6 = 0.68. The corner colours are interpolated up the view.
    const Color low{zenith.r + (haze.r - zenith.r) * 0.6f, zenith.g + (haze.g - zenith.g) * 0.6f,
                    zenith.b + (haze.b - zenith.b) * 0.6f, 1.0f};
    const Color32 top = ToBytes(Quantised({zenith.r, zenith.g, zenith.b, 1.0f})),
                  bottom = ToBytes(Quantised(low));
    // The backdrop neither tests nor writes depth, so the depth just cleared stays at its farthest
    // and shapes drawn later cover it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    BeginStream(Matrix4x4());  // clip space as it is
    const GlTextureRef white = _textures->White();
    UseSolid(true);
    UseTexture(white.texture);
    const auto corner = [&](float x, float y, Color32 k) {
        return Vertex{x, y, 0.0f, white.s0, white.t0, k.r, k.g, k.b, k.a};
    };
    const Vertex q[4] = {corner(-1, -1, bottom), corner(-1, 1, top), corner(1, 1, top),
                         corner(1, -1, bottom)};
    for (int i : {0, 1, 2, 0, 2, 3}) Push(q[i]);
    // Drawn at once, while the state set above holds; left pending, it would be drawn with the
    // state and matrix of a later pass.
    Flush();
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawTextureCameras(FrameStats& stats) {
    const auto& targets = CameraTargetTexture::Active();
    if (targets.empty()) return;
    GLint drawFbo = 0, readFbo = 0;
    // Resize, Bind and ReadInto change these bindings. They are put back at the end so that the
    // screen's cameras draw where the caller meant them to.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
    for (CameraTargetTexture* target : targets) {
        const Camera* cam = target->camera();
        const auto& texture = target->texture();
        if (!cam || !cam->enabled() || !cam->gameObject()->activeInHierarchy() || !texture) continue;
        if (!target->WantsDraw()) continue;
        auto& frame = _textureTargets[texture.get()];
        if (!frame) frame = std::make_unique<GlFramebuffer>();
        // When the driver refuses the storage, the target is skipped without MarkDrawn and its
        // texture keeps the picture it had.
        if (!frame->Resize(texture->width(), texture->height())) continue;
        frame->Bind();
        glViewport(0, 0, texture->width(), texture->height());
        DrawFromCamera(*cam, static_cast<float>(texture->width()) / static_cast<float>(texture->height()),
                       stats);
        // A new Image for each draw, because its ownership passes to the texture below. ReadInto
        // gives it its size, and reading into memory waits for the GPU to finish the frame.
        auto picture = std::make_shared<Image>();
        frame->ReadInto(*picture);
        texture->SetPicture(std::move(picture));
        target->MarkDrawn();
        ++stats.textureCameras;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
    // The images that show these textures take their new frames before the UI is collected.
    UI::RenderTextureImage::RefreshAll();
}

FrameStats GlRenderer::Draw(int width, int height) {
    FrameStats stats;
    // Lets Flush count its draw calls without being handed the stats. It points at a local, so it
    // must be cleared before this method returns.
    _statsSink = &stats;
    // Scissor, depth mask and colour mask limit glClear as well as drawing, so leftovers from
    // whoever used the context before would leave parts of the frame uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Runs ahead of the screen's cameras so that this frame's UI can show the new pictures. It
    // changes the viewport, which is why the screen's is set only afterwards.
    DrawTextureCameras(stats);
    glViewport(0, 0, width, height);
    Camera::allCameras(_cameras);
    // A camera drawing into a texture is not one of the screen's.
    _cameras.erase(std::remove_if(_cameras.begin(), _cameras.end(),
                                  [](const Camera* c) {
                                      const auto* t = c->GetComponent<CameraTargetTexture>();
                                      return t && t->enabled();
                                  }),
                   _cameras.end());
    const auto& cameras = _cameras;
    stats.cameras = static_cast<int>(cameras.size());
    // With no camera to clear the frame, the last one's pixels would remain under the UI, which is
    // drawn all the same.
    if (cameras.empty()) {
        glClearColor(kNoCameraColor.r / 255.0f, kNoCameraColor.g / 255.0f, kNoCameraColor.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    for (Camera* cam : cameras) DrawFromCamera(*cam, aspect, stats);
    DrawUi(width, height, stats);
    _textures->EndFrame();
    glBindVertexArray(0);
    _statsSink = nullptr;
    return stats;
}

// Sorts the visible shapes, then draws in a fixed order: shadow map, solids, see-through items.
// Solids must come before the see-through items, which test against their depth and blend with
// their colour. The lists are cleared rather than freed, so their memory is reused.
void GlRenderer::DrawCamera(const View& v, FrameStats& stats) {
    for (auto& list : _instances) list.clear();
    for (auto& b : _models) b.instances.clear();
    _later.clear();
    if (v.shadows) _shadow->BeginFrame();
    MeshRenderer::Visible(_meshes);
    for (const MeshRenderer* m : _meshes) {
        ++stats.shapes;
        const Color c = m->color();
        if (c.a <= 0.0f) continue;
        // See-through shapes leave the loop here, before the caster step, so they throw no shadow.
        // Their distance is taken along the view direction from the object's origin, not from its
        // nearest point.
        if (c.a < 1.0f) {
            _later.push_back({m->sortingOrder(),
                              Vector3::Dot(m->transform()->position() - v.position, v.forward),
                              Deferred::Kind::Mesh, m});
            continue;
        }
        // The clamp keeps an unexpected shape value from indexing past the per-shape arrays.
        const int kind = std::clamp(static_cast<int>(m->shape()), 0, kShapeKinds - 1);
        const auto& loaded = m->LoadedModel();
        const Matrix4x4 model = m->transform()->localToWorldMatrix();
        // The columns' lengths are the scales along the object's axes. Taking the largest keeps
        // the sphere around a stretched shape: scales of 1, 3 and 2 multiply the radius by 3. The
        // sphere is centred on the object's origin.
        const float scale = std::max({Vector3{model.m[0][0], model.m[1][0], model.m[2][0]}.magnitude(),
                                      Vector3{model.m[0][1], model.m[1][1], model.m[2][1]}.magnitude(),
                                      Vector3{model.m[0][2], model.m[1][2], model.m[2][2]}.magnitude()});
        const float radius =
            (loaded ? loaded->radius() : PrimitiveMesh::Get(static_cast<PrimitiveShape>(kind)).radius) *
            scale;
        const Vector3 centre = model.MultiplyPoint({0, 0, 0});
        Instance in;
        // Three rows are enough: the fourth row of an affine matrix is 0, 0, 0, 1, and the shader
        // does without it.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col) in.rows[r * 4 + col] = model.m[r][col];
        // Lit solids cast, seen or not, where their shadow may reach the map; flat ones (ground,
        // quads) would only shade themselves, and unlit ones are markers, not things.
        const bool flatShape =
            kind == static_cast<int>(PrimitiveShape::Plane) || kind == static_cast<int>(PrimitiveShape::Quad);
        if (v.shadows && m->lit()) {
            ModelBuffers* buffers = loaded ? &BuffersFor(loaded) : nullptr;
            const bool flat = buffers ? buffers->flat : flatShape;
            if (!flat && InShadowMap(v.lightViewProj, centre, radius))
                _shadow->AddCaster(in.rows, buffers ? buffers->caster : _shapeCasters[kind]);
        }
        // Comes after the caster step on purpose: a shape behind the camera can still throw its
        // shadow into the view.
        if (!v.MayBeSeen(centre, radius)) continue;
        // Through bytes, as every colour on screen is.
        const Color q = Quantised(c);
        in.color[0] = q.r;
        in.color[1] = q.g;
        in.color[2] = q.b;
        in.color[3] = 1.0f;
        in.lit = m->lit() ? 1.0f : 0.0f;
        // Each shape has two lists, plain then mirrored: a mirrored shape of kind 2 goes to list 2
        // * 2 + 1 = 5. DrawOpaque takes the pair apart again with i / 2 and i % 2.
        const int mirrored = Determinant3(model) < 0 ? 1 : 0;
        if (loaded)
            BuffersFor(loaded).instances.push_back(in);
        else
            _instances[kind * 2 + mirrored].push_back(in);
    }
    if (v.shadows) {
        // Drawn before DrawOpaque, which samples the result. DrawOpaque sets neither framebuffer
        // nor viewport, so it counts on this call giving both back.
        const int calls = _shadow->Draw(v.lightViewProj);
        stats.drawCalls += calls;
        stats.shadowDrawCalls += calls;
        stats.shadowCasters += _shadow->casters();
    }
    DrawOpaque(v, stats);

    SpriteRenderer::Visible(_sprites);
    for (const SpriteRenderer* s : _sprites)
        _later.push_back({s->sortingOrder(), Vector3::Dot(s->transform()->position() - v.position, v.forward),
                          Deferred::Kind::Sprite, s});
    ParticleSystem::Visible(_systems);
    for (const ParticleSystem* p : _systems)
        _later.push_back({0, Vector3::Dot(p->transform()->position() - v.position, v.forward),
                          Deferred::Kind::Particles, p});
    // DrawOpaque has left depth writes on, so returning here leaves the same depth mask as the
    // full path does.
    if (_later.empty()) return;
    // Equal keys keep the order they came in (std::stable_sort would take a buffer every frame).
    for (size_t i = 0; i < _later.size(); ++i) _later[i].seq = static_cast<int>(i);
    // The sorting order decides first, then the farther item goes first, then the one added
    // earlier. Items of (order, distance) (0, 5), (0, 9) and (1, 20) are drawn as (0, 9), (0, 5),
    // (1, 20): a higher order is painted on top even when it is farther away.
    std::sort(_later.begin(), _later.end(), [](const Deferred& a, const Deferred& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.seq < b.seq;
    });
    BeginStream(v.viewProj);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Solids still hide what lies behind them, but see-through items write no depth, so one of
    // them cannot cut away another drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75. This matters for targets read back as
    // pictures.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Deferred& d : _later) {
        switch (d.kind) {
            case Deferred::Kind::Mesh:
                StreamMesh(v, *static_cast<const MeshRenderer*>(d.item), stats);
                break;
            case Deferred::Kind::Sprite:
                StreamSprite(*static_cast<const SpriteRenderer*>(d.item), stats);
                break;
            case Deferred::Kind::Particles:
                StreamParticles(v, *static_cast<const ParticleSystem*>(d.item), stats);
                break;
        }
    }
    // The last batch has to go out before depth writes come back on.
    Flush();
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawOpaque(const View& v, FrameStats& stats) {
    glUseProgram(_meshProgram);
    // The matrices are stored row by row, so GL is asked to transpose them.
    glUniformMatrix4fv(_meshViewProj, 1, GL_TRUE, &v.viewProj.m[0][0]);
    glUniform3f(_meshEye, v.position.x, v.position.y, v.position.z);
    glUniform3f(_meshForward, v.forward.x, v.forward.y, v.forward.z);
    glUniform1i(_meshOrtho, v.orthographic ? 1 : 0);
    glUniform3f(_meshToLight, v.toLight.x, v.toLight.y, v.toLight.z);
    glUniform3f(_meshLightColor, v.lightColor.r, v.lightColor.g, v.lightColor.b);
    glUniformMatrix4fv(_meshLightViewProj, 1, GL_TRUE, &v.lightViewProj.m[0][0]);
    glUniform1i(_meshShadows, v.shadows ? 1 : 0);
    glUniform1i(_meshShadowMap, kShadowUnit);
    glUniform1f(_meshTexel, 1.0f / GlShadowMap::kSize);
    if (_shadow) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, _shadow->texture());
        // Back to unit 0, because Flush binds its texture to whichever unit is active.
        glActiveTexture(GL_TEXTURE0);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The shapes have no colours of their own: their colour attribute reads this constant.
    glVertexAttrib4f(7, 1.0f, 1.0f, 1.0f, 1.0f);
    // This binding is not part of a vertex array, so it holds while the calls below switch arrays,
    // and the uploads reach the instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // mirrored: 1 or 0 sets the front face, -1 draws both sides.
    const auto drawInstanced = [&](GLuint vao, int indexCount, const std::vector<Instance>& list,
                                   int mirrored) {
        if (list.empty()) return;
        const size_t bytes = list.size() * sizeof(Instance);
        // Grows to the larger of the need and twice the old size: from 1000 bytes, a need of 1200
        // gives 2000 and a need of 5000 gives 5000. The buffer keeps its name, so the attribute
        // pointers recorded in the vertex arrays stay valid.
        if (bytes > _instanceCapacity) {
            _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr,
                         GL_STREAM_DRAW);
        }
        // Each list overwrites the buffer from its start. GL runs commands in order, so the draws
        // already issued still use the data they were given.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
        // Shapes wind counter-clockwise seen from outside in our left-handed world: clockwise on
        // screen. A mirroring transform turns that round.
        if (mirrored >= 0) glFrontFace(mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(vao);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(list.size()));
        ++stats.drawCalls;
        stats.triangles += indexCount / 3 * static_cast<int>(list.size());
    };
    for (int i = 0; i < kShapeKinds * 2; ++i)
        drawInstanced(_shapeVao[i / 2], _shapeIndices[i / 2], _instances[i], i % 2);
    // A model is drawn in one call whatever its instances' mirroring: both sides, the depth test
    // keeping the near ones (the shader turns each face's normal toward the eye).
    glDisable(GL_CULL_FACE);
    for (const auto& b : _models) drawInstanced(b.vao, b.indexCount, b.instances, -1);
}

// Only notes the texture; Flush does the binding. Pending vertices belong to the old texture and
// are drawn first.
void GlRenderer::UseTexture(GLuint texture) {
    if (texture == _streamTexture0) return;
    Flush();
    _streamTexture0 = texture;
}

// Draws the pending vertices and empties the batch. The program, blending, depth, scissor and
// stencil are taken as they stand, so callers set those before pushing and flush before changing
// them. An empty batch costs no draw call.
void GlRenderer::Flush() {
    if (_stream.empty()) return;
    glBindVertexArray(_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
    const size_t bytes = _stream.size() * sizeof(Vertex);
    if (bytes > _streamCapacity) {
        _streamCapacity = std::max(bytes, _streamCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _stream.data());
    glBindTexture(GL_TEXTURE_2D, _streamTexture0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_stream.size()));
    if (_statsSink) ++_statsSink->drawCalls;
    _stream.clear();
}

// Adds a see-through shape to the batch as world-space triangles, shaded on the CPU one face at a
// time. The shape is culled here, since DrawCamera defers it without testing whether it can be
// seen.
void GlRenderer::StreamMesh(const View& v, const MeshRenderer& mr, FrameStats& stats) {
    const auto& loaded = mr.LoadedModel();
    const PrimitiveMesh& mesh = PrimitiveMesh::Get(mr.shape());
    const Matrix4x4 model = mr.transform()->localToWorldMatrix();
    const float scale = std::max({Vector3{model.m[0][0], model.m[1][0], model.m[2][0]}.magnitude(),
                                  Vector3{model.m[0][1], model.m[1][1], model.m[2][1]}.magnitude(),
                                  Vector3{model.m[0][2], model.m[1][2], model.m[2][2]}.magnitude()});
    if (!v.MayBeSeen(model.MultiplyPoint({0, 0, 0}), (loaded ? loaded->radius() : mesh.radius) * scale))
        return;
    const bool mirrored = Determinant3(model) < 0;
    const GlTextureRef white = _textures->White();
    UseSolid(true);
    UseTexture(white.texture);
    const Color base = mr.color();
    const auto face = [&](Vector3 a, Vector3 b, Vector3 c, Color tint) {
        // A mirroring transform reverses the winding, which turns the cross product inward;
        // negating it makes it point outward again.
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (mirrored) n = -n;
        // Positive when the face looks at the eye: against the view direction for an orthographic
        // camera, toward the camera's position otherwise. Culling in GL is off for this pass, so
        // back faces have to be dropped here, or the far side would blend through the near one.
        const float facing = v.orthographic ? -Vector3::Dot(n, v.forward) : Vector3::Dot(n, v.position - a);
        if (facing <= 0) return;  // seen from behind
        ++stats.triangles;
        const Color32 k = ToBytes(v.Shade(tint, n.normalized(), mr.lit()));
        for (const Vector3& p : {a, b, c}) Push({p.x, p.y, p.z, white.s0, white.t0, k.r, k.g, k.b, k.a});
    };
    if (loaded) {
        const auto& vs = loaded->vertices();
        const auto& is = loaded->indices();
        // Written as i + 2 < size so that a leftover of one or two indices is ignored and an empty
        // list does not wrap round.
        for (size_t i = 0; i + 2 < is.size(); i += 3) {
            const ModelVertex& first = vs[is[i]];
            const auto at = [&](size_t k) {
                return model.MultiplyPoint({vs[is[k]].x, vs[is[k]].y, vs[is[k]].z});
            };
            // One colour per face, as the solid pass shows it (alpha: whether the colour tints it).
            const bool tinted = first.a > 127;
            // The first corner's colour stands for the whole face. The cut at 127 agrees with the
            // shader's test of alpha above 0.5. An untinted face keeps its own colour but still
            // takes its transparency from the renderer.
            const Color tint{(tinted ? base.r : 1.0f) * first.r / 255.0f,
                             (tinted ? base.g : 1.0f) * first.g / 255.0f,
                             (tinted ? base.b : 1.0f) * first.b / 255.0f, base.a};
            face(at(i), at(i + 1), at(i + 2), tint);
        }
        return;
    }
    for (const auto& t : mesh.triangles)
        face(model.MultiplyPoint(mesh.vertices[t[0]]), model.MultiplyPoint(mesh.vertices[t[1]]),
             model.MultiplyPoint(mesh.vertices[t[2]]), base);
}

void GlRenderer::StreamSprite(const SpriteRenderer& s, FrameStats& stats) {
    auto image = s.image();
    // A sprite without a picture adds nothing and is not counted in the stats.
    if (!image || image->Empty()) return;
    const GlTextureRef tex = _textures->Get(image);
    UseSolid(false);
    UseTexture(tex.texture);
    const Vector2 size = s.size();
    const Matrix4x4 model = s.transform()->localToWorldMatrix();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // Flipping swaps the texture coordinates and leaves the corners where they are: with flipX, u
    // runs from 1 to 0 across the same rectangle.
    const float u0 = s.flipX() ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = s.flipY() ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const Color32 k = ToBytes(s.color());
    auto corner = [&](float x, float y, float u, float vv) {
        const Vector3 p = model.MultiplyPoint({x, y, 0});
        return Vertex{p.x, p.y, p.z, tex.S(u), tex.T(vv), k.r, k.g, k.b, k.a};
    };
    const Vertex q[4] = {corner(-hx, -hy, u0, v0), corner(-hx, hy, u0, v1), corner(hx, hy, u1, v1),
                         corner(hx, -hy, u1, v0)};
    // Two triangles sharing the diagonal from corner 0 to corner 2, with the corners given in
    // order round the rectangle.
    for (int i : {0, 1, 2, 0, 2, 3}) Push(q[i]);
    stats.triangles += 2;
    ++stats.sprites;
}

void GlRenderer::StreamParticles(const View& v, const ParticleSystem& ps, FrameStats& stats) {
    // Far particles first so that near ones blend over them.
    _particleOrder.clear();
    // Pointers are sorted in place of the particles themselves. They point into the system's own
    // storage, so they are good only while it is unchanged, and the list is refilled on each call.
    for (const auto& p : ps.particles()) _particleOrder.push_back(&p);
    std::sort(_particleOrder.begin(), _particleOrder.end(), [&](const void* a, const void* b) {
        const auto* pa = static_cast<const Particle*>(a);
        const auto* pb = static_cast<const Particle*>(b);
        return Vector3::Dot(pa->position - v.position, v.forward) >
               Vector3::Dot(pb->position - v.position, v.forward);
    });
    const GlTextureRef white = _textures->White();
    UseSolid(true);
    UseTexture(white.texture);
    for (const void* item : _particleOrder) {
        const Particle& p = *static_cast<const Particle*>(item);
        // Half the size along the camera's right and up directions, so each particle is a square
        // facing the camera with its position at the centre.
        const Vector3 rx = v.right * (p.size * 0.5f), uy = v.up * (p.size * 0.5f);
        const Color32 k = ToBytes(ps.ColorOf(p));
        auto corner = [&](Vector3 w) {
            return Vertex{w.x, w.y, w.z, white.s0, white.t0, k.r, k.g, k.b, k.a};
        };
        const Vertex q[4] = {corner(p.position - rx - uy), corner(p.position - rx + uy),
                             corner(p.position + rx + uy), corner(p.position + rx - uy)};
        for (int i : {0, 1, 2, 0, 2, 3}) Push(q[i]);
        stats.triangles += 2;
    }
}

void GlRenderer::DrawUi(int width, int height, FrameStats& stats) {
    const float lw = static_cast<float>(std::max(1, Screen::width()));
    const float lh = static_cast<float>(std::max(1, Screen::height()));
    // Frame pixels per logical pixel: a 1920 wide frame showing a 960 wide screen gives sx = 2.
    // Corners stay in logical units and go through the matrix; scissor boxes need frame pixels and
    // are multiplied by these.
    const float sx = width / lw, sy = height / lh;
    _ui.Clear();
    _ui.SetPixelScale(std::max(sx, sy));
    UiDrawSources::Ordered(_uiSources);
    for (IUiDrawSource* source : _uiSources) source->CollectUi(_ui);
    if (_ui.empty()) return;
    // Logical screen pixels (origin bottom-left) to clip space; z passes through (the UI's order).
    Matrix4x4 toClip;
    // Maps 0 to -1 and the full width to 1: on a screen 800 wide, x = 400 becomes 400 * 2 / 800 -
    // 1 = 0.
    toClip.m[0][0] = 2.0f / lw;
    toClip.m[0][3] = -1.0f;
    toClip.m[1][1] = 2.0f / lh;
    toClip.m[1][3] = -1.0f;
    _uiToClip = toClip;
    BeginStream(toClip);
    glDisable(GL_CULL_FACE);
    // Record and GL state are reset together, because EmitUiQuad touches the scissor only when a
    // quad's clip differs from the record.
    _scissor.reset();
    glDisable(GL_SCISSOR_TEST);
    const auto& quads = _ui.quads();
    const size_t n = quads.size();
    // Opaque quads go first, nearest first, writing their place in the order as depth, unblended;
    // the see-through ones follow in order, tested against that depth. Whatever a later opaque
    // quad covers is then never shaded or blended: backdrops, panels and cards under cards. The
    // bytes are those of drawing everything in order, blended (an opaque source blends to itself).
    _uiDepthOrdered = n <= kMaxDepthOrderedQuads;
    // Marks the quads the opaque passes have drawn, so that the ordered loop skips them.
    _uiOpaque.assign(n, 0);
    if (_uiDepthOrdered) {
        // The depth and stencil masks must be open for the clear to take effect. The world's depth
        // is thrown away here, so this has to follow the last camera.
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        // Depth sorts them out, so the fills go in one batch and the pictures in another.
        UseSolid(true);
        // Counts down from n - 1 to 0; testing before the decrement keeps the unsigned index from
        // wrapping. Going nearest first lets the depth test reject whatever lies underneath.
        for (size_t i = n; i-- > 0;) {
            const UiQuad& q = quads[i];
            const Color32 k = ToBytes(q.color);
            // Masked quads are left to the ordered loop, which sets up the stencil; this pass does
            // not. Clipped ones may stay, since the scissor cuts them in either pass.
            if (q.image || k.a != 255 || q.mask != 0) continue;
            _uiOpaque[i] = 1;
            EmitUiQuad(q, _textures->White(), k, UiDepth(i, n), sx, sy, stats);
        }
        UseSolid(false);
        for (size_t i = n; i-- > 0;) {
            const UiQuad& q = quads[i];
            const Color32 k = ToBytes(q.color);
            if (!q.image || k.a != 255 || q.mask != 0 || !InsideItsPicture(q)) continue;
            const GlTextureRef tex = _textures->Get(q.image);
            // Only a picture known to be opaque may skip blending and hide what is below it; the
            // others stay unmarked and are blended later.
            if (!tex.opaque) continue;
            _uiOpaque[i] = 1;
            EmitUiQuad(q, tex, k, UiDepth(i, n), sx, sy, stats);
        }
        // Must come before depth writes go off, or the last batch would leave no depth for the
        // ordered loop to test against.
        Flush();
        glDepthMask(GL_FALSE);
    } else {
        // Past the quad limit nothing is marked opaque, so the loop below draws the whole list in
        // order, blended, without depth.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t i = 0; i < n; ++i) {
        if (_uiOpaque[i]) continue;
        const UiQuad& q = quads[i];
        const Color32 k = ToBytes(q.color);
        if (k.a == 0) continue;  // shows nothing: it need not break the batch either
        // Fills name the white texture too, because a small fill keeps the program in use, and
        // that may be the sprite shader, which can read a texture.
        const GlTextureRef tex = q.image ? _textures->Get(q.image) : _textures->White();
        if (q.mask != _mask) UseMask(q.mask, _ui, sx, sy);
        // A large fill is worth a batch of its own without the texture; small ones join any.
        if (q.image)
            UseSolid(false);
        else if (FramePixels(q, sx, sy) >= kLargeFillPixels)
            UseSolid(true);
        EmitUiQuad(q, tex, k, _uiDepthOrdered ? UiDepth(i, n) : 0.0f, sx, sy, stats);
    }
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    _scissor.reset();
    // Matches the stencil test just switched off, so the next frame's first unmasked quad does not
    // set up a mask again.
    _mask = 0;
}

// Gives the matrix to both streaming programs, since UseSolid later switches between them without
// setting uniforms. It does not flush, so the batch must be empty when it is called. It leaves the
// sprite program current, in step with _solid = false.
void GlRenderer::BeginStream(const Matrix4x4& viewProj) {
    glUseProgram(_solidProgram);
    glUniformMatrix4fv(_solidViewProj, 1, GL_TRUE, &viewProj.m[0][0]);
    glUseProgram(_streamProgram);
    glUniformMatrix4fv(_streamViewProj, 1, GL_TRUE, &viewProj.m[0][0]);
    glUniform1i(_streamTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    _solid = false;
}

// Pending vertices were meant for the other program, so they are drawn before the switch.
void GlRenderer::UseSolid(bool solid) {
    if (solid == _solid) return;
    Flush();
    glUseProgram(solid ? _solidProgram : _streamProgram);
    _solid = solid;
}

// The area of the quad's bounding box in frame pixels: 100 by 50 logical pixels at a scale of 2
// gives 200 * 100 = 20000. Clips are ignored and a rotated quad is overestimated, which is good
// enough for choosing a shader.
float GlRenderer::FramePixels(const UiQuad& q, float sx, float sy) {
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (const Vector2& p : q.corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return (x1 - x0) * sx * (y1 - y0) * sy;
}

bool GlRenderer::InsideItsPicture(const UiQuad& q) {
    // Texture coordinates past the picture's edge would sample its neighbours in the atlas.
    const auto inside = [](Vector2 uv) { return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1; };
    if (q.cornerUv) return std::all_of(q.cornerUv->begin(), q.cornerUv->end(), inside);
    // Two opposite corners suffice for a plain rectangle: the other two are made of the same four
    // values.
    return inside({q.uv.xMin(), q.uv.yMin()}) && inside({q.uv.xMax(), q.uv.yMax()});
}

float GlRenderer::UiDepth(size_t index, size_t count) {
    // Later quads nearer: window depth (count - index) / (count + 1), as clip z.
    const double d = static_cast<double>(count - index) / static_cast<double>(count + 1);
    return static_cast<float>(2.0 * d - 1.0);
}

// Adds one UI quad to the batch, flushing first if its clip or texture differs from the last
// one's. The caller picks the program, mask and blending beforehand.
void GlRenderer::EmitUiQuad(const UiQuad& q, const GlTextureRef& tex, Color32 k, float z, float sx, float sy,
                            FrameStats& stats) {
    std::optional<std::array<int, 4>> scissor;
    if (q.clip) {
        const Rect& c = *q.clip;
        // Rounded outward, so a pixel the clip covers in part is kept: 10.4 to 20.2 at scale 1
        // becomes 10 to 21, a width of 11. The widths are held at 0 or above because glScissor
        // rejects negative ones.
        const int x0 = static_cast<int>(std::floor(c.xMin() * sx)),
                  x1 = static_cast<int>(std::ceil(c.xMax() * sx));
        const int y0 = static_cast<int>(std::floor(c.yMin() * sy)),
                  y1 = static_cast<int>(std::ceil(c.yMax() * sy));
        scissor = std::array<int, 4>{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    if (scissor != _scissor) {
        // Quads already in the batch belong to the old scissor box and must be drawn under it.
        Flush();
        _scissor = scissor;
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor((*scissor)[0], (*scissor)[1], (*scissor)[2], (*scissor)[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    UseTexture(tex.texture);
    const Rect& uv = q.uv;
    // Listed in the order of the quad's corners, which is what pairs each corner with its part of
    // the picture.
    const std::array<Vector2, 4> uvs =
        q.cornerUv ? *q.cornerUv
                   : std::array<Vector2, 4>{Vector2{uv.xMin(), uv.yMin()}, Vector2{uv.xMin(), uv.yMax()},
                                            Vector2{uv.xMax(), uv.yMax()}, Vector2{uv.xMax(), uv.yMin()}};
    Vertex corner[4];
    for (int i = 0; i < 4; ++i)
        corner[i] = {q.corners[i].x, q.corners[i].y, z, tex.S(uvs[i].x), tex.T(uvs[i].y), k.r, k.g, k.b, k.a};
    Push(corner[0]);
    Push(corner[1]);
    Push(corner[2]);
    // A triangle arrives as a quad whose last two corners are equal; its second half would have no
    // area and is left out.
    if (!(q.corners[2] == q.corners[3])) {
        Push(corner[0]);
        Push(corner[2]);
        Push(corner[3]);
    }
    ++stats.uiQuads;
}

void GlRenderer::UseMask(int mask, const UiDrawList& list, float sx, float sy) {
    // The pending quads were added under the previous mask, so they are drawn before the stencil
    // changes.
    Flush();
    _mask = mask;
    // Masks are numbered from 1, so mask m sits at index m - 1. Zero, or a number past the list,
    // means no mask.
    if (mask <= 0 || mask > static_cast<int>(list.masks().size())) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // The chain from the outermost mask in: each one counts up where it covers what its parents
    // left, so the innermost count marks their intersection. The clear stays inside the scissor.
    std::array<int, 16> chain{};
    // Stored from the inside out: mask 5 whose parent is 2, itself without a parent, gives 5, 2
    // and a depth of 2. The array's size limits the walk, so at most the innermost 16 masks count.
    int depth = 0;
    for (int m = mask; m > 0 && depth < static_cast<int>(chain.size()); m = list.masks()[m - 1].parent)
        chain[depth++] = m;
    // Whatever shows through the chain lies inside the outermost mask: clear and count there only.
    const auto& outer = list.masks()[chain[depth - 1] - 1].corners;
    float x0 = outer[0].x, x1 = outer[0].x, y0 = outer[0].y, y1 = outer[0].y;
    for (const Vector2& p : outer) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const int px0 = static_cast<int>(std::floor(x0 * sx)), px1 = static_cast<int>(std::ceil(x1 * sx));
    const int py0 = static_cast<int>(std::floor(y0 * sy)), py1 = static_cast<int>(std::ceil(y1 * sy));
    // Replaces the scissor box in GL without touching _scissor, which is how the current quad box
    // can be put back at the end.
    glEnable(GL_SCISSOR_TEST);
    glScissor(px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0));
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // The mask shapes leave their mark only in the stencil; the colours pushed for them are not
    // seen.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_DEPTH_TEST);  // the shape counts wherever it lies, whatever the UI's depth there
    // The count rises only where the stencil test passes; with the depth test off, nothing else
    // can hold it back.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glUseProgram(_maskProgram);
    glUniformMatrix4fv(_maskViewProj, 1, GL_TRUE, &_uiToClip.m[0][0]);
    glUniform1i(_maskTexture, 0);
    const GlTextureRef white = _textures->White();
    for (int level = 0; level < depth; ++level) {
        const UiMask& m = list.masks()[chain[depth - 1 - level] - 1];
        // Level 0 raises 0 to 1 inside the outermost mask; level 1 raises 1 to 2, but only where
        // the first one counted. Overlapping shapes within a level count once, since a raised
        // pixel no longer equals the level.
        glStencilFunc(GL_EQUAL, level, 0xFF);
        // A mask without shapes of its own is its plain rectangle, filled from the middle of the
        // white texture so that no pixel is discarded.
        if (m.shapeCount == 0) {
            UseTexture(white.texture);
            Vertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {
                    m.corners[i].x, m.corners[i].y, 0.0f, white.S(0.5f), white.T(0.5f), 255, 255, 255, 255};
            for (int i : {0, 1, 2, 0, 2, 3}) Push(v[i]);
        }
        // A shaped mask is drawn from its quads, and the mask shader drops the pixels where their
        // pictures are see-through. Quads without a picture use the white texture.
        for (int k = m.shapeBegin; k < m.shapeBegin + m.shapeCount; ++k) {
            const UiQuad& q = list.maskQuads()[static_cast<size_t>(k)];
            const GlTextureRef tex = q.image ? _textures->Get(q.image) : white;
            UseTexture(tex.texture);
            const Rect& uv = q.uv;
            const std::array<Vector2, 4> uvs =
                q.cornerUv
                    ? *q.cornerUv
                    : std::array<Vector2, 4>{Vector2{uv.xMin(), uv.yMin()}, Vector2{uv.xMin(), uv.yMax()},
                                             Vector2{uv.xMax(), uv.yMax()}, Vector2{uv.xMax(), uv.yMin()}};
            Vertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {q.corners[i].x,
                        q.corners[i].y,
                        0.0f,
                        tex.S(uvs[i].x),
                        tex.T(uvs[i].y),
                        255,
                        255,
                        255,
                        255};
            for (int i : {0, 1, 2}) Push(v[i]);
            if (!(q.corners[2] == q.corners[3]))
                for (int i : {0, 2, 3}) Push(v[i]);
        }
        // Each level must be drawn before the stencil function changes, and the next level tests
        // the counts this one leaves.
        Flush();
    }
    // UseSolid knows nothing of the mask program, so the program that _solid stands for is put
    // back by hand; otherwise the next quads would be drawn with the mask shader.
    glUseProgram(_solid ? _solidProgram : _streamProgram);
    if (_scissor)
        glScissor((*_scissor)[0], (*_scissor)[1], (*_scissor)[2], (*_scissor)[3]);
    else
        glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Goes back on only in depth-ordered mode; without it the quads share one depth and GL_LESS
    // would reject the later ones.
    if (_uiDepthOrdered) glEnable(GL_DEPTH_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // From here quads show only where the count equals the full depth, that is inside every mask
    // of the chain, and they leave the count as it is.
    glStencilFunc(GL_EQUAL, depth, 0xFF);
}

}  // namespace Platform
