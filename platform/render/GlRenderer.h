#pragma once
// Draws the loaded world and the UI with OpenGL 3.3 core into the bound framebuffer: every
// enabled camera by depth (clearing as it asks); under it the solid shapes with depth, drawn
// instanced one call per shape kind and lit flat from the scene's light, which casts shadows
// (GlShadowMap) from the lit solid shapes onto each other; then the see-through
// ones (shapes with alpha, sprites, particles) by sorting order and far to near in one streamed
// batch; then the UI sources on top, from a texture atlas, one call per change of clip or
// texture: its opaque quads first, nearest first with depth, so that nothing they cover is
// shaded, then the see-through ones in order. The frame may be larger than the logical screen (HiDPI): the
// UI's logical pixels are scaled to it. GPU objects are made once and reused; CPU buffers keep their capacity
// between frames.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Rect.h"
#include "platform/render/FrameStats.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/UiDrawList.h"

namespace Platform {

class Camera;
class GlFramebuffer;
class Model;
class RenderTexture;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;

class GlRenderer {
public:
    // What an empty world (no camera) shows.
    static constexpr Color32 kNoCameraColor{0, 0, 0, 255};

    // Needs a current context. None when it is older than 3.3 or a shader does not build; error
    // then names what is missing (shader logs go to the game log).
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one frame into the bound framebuffer's rectangle (0, 0, width, height).
    FrameStats Draw(int width, int height);
    // Whether the light casts shadows (on by default, where the driver can draw the map).
    void SetShadows(bool on) { _shadowsWanted = on; }
    bool shadows() const { return _shadowsWanted && _shadow != nullptr; }

private:
    GlRenderer();
    struct View;
    struct Instance {
        float rows[12];  // the model matrix's top three rows
        float color[4];
        float lit;
    };
    struct Vertex {
        float x, y, z, u, v;
        uint8_t r, g, b, a;
    };
    struct Deferred {
        int order = 0;
        float distance = 0;
        enum class Kind { Mesh, Sprite, Particles } kind = Kind::Mesh;
        const void* item = nullptr;
        int seq = 0;  // the order it came in: equal keys keep it
    };
    static constexpr int kShapeKinds = 6;

    bool Build(std::string& error);
    void DrawCamera(const View& v, FrameStats& stats);
    // Clears as the camera asks and draws the world from it into the bound framebuffer.
    void DrawFromCamera(const Camera& cam, float aspect, FrameStats& stats);
    // The cameras that draw into render textures, each into its own framebuffer, read back.
    void DrawTextureCameras(FrameStats& stats);
    void DrawOpaque(const View& v, FrameStats& stats);
    // A sky camera's clear: its colour overhead, paler toward the horizon.
    void DrawSky(Color zenith);
    void StreamMesh(const View& v, const MeshRenderer& mr, FrameStats& stats);
    void StreamSprite(const SpriteRenderer& s, FrameStats& stats);
    void StreamParticles(const View& v, const ParticleSystem& ps, FrameStats& stats);
    void DrawUi(int width, int height, FrameStats& stats);
    // Appends a triangle (or a quad as two) to the streamed batch, drawn with this texture.
    void UseTexture(GLuint texture);
    void Push(const Vertex& v) { _stream.push_back(v); }
    void Flush();

    GLuint _meshProgram = 0, _streamProgram = 0, _maskProgram = 0, _solidProgram = 0;
    GLint _solidViewProj = -1;
    bool _solid = false;  // the streamed batch is drawn with the fill-only shader
    // Streamed passes: both shaders take this matrix; the sprite shader is current.
    void BeginStream(const Matrix4x4& viewProj);
    void UseSolid(bool solid);
    GLint _maskViewProj = -1, _maskTexture = -1;
    Matrix4x4 _uiToClip;
    GLint _meshViewProj = -1, _meshEye = -1, _meshForward = -1, _meshOrtho = -1, _meshToLight = -1,
          _meshLightColor = -1, _meshLightViewProj = -1, _meshShadows = -1, _meshShadowMap = -1,
          _meshTexel = -1;
    std::unique_ptr<GlShadowMap> _shadow;
    bool _shadowsWanted = true;
    // Where each shape kind's triangles sit in the shadow map's shared buffers.
    std::array<GlShadowMap::Range, kShapeKinds> _shapeCasters{};
    GLint _streamViewProj = -1, _streamTexture = -1;
    std::array<GLuint, kShapeKinds> _shapeVbo{}, _shapeIbo{}, _shapeVao{};
    // Models: their buffers made on first sight and kept (models stay loaded), and this frame's
    // instances of each, in the order the models were first seen.
    struct ModelBuffers {
        std::shared_ptr<const Model> model;
        GLuint vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        GlShadowMap::Range caster;  // its triangles in the shadow map's buffers
        bool flat = false;          // ground and the like: casts nothing worth a map
        std::vector<Instance> instances;
    };
    std::vector<ModelBuffers> _models;
    ModelBuffers& BuffersFor(const std::shared_ptr<const Model>& model);
    void SetInstanceAttributes();
    std::array<int, kShapeKinds> _shapeIndices{};
    GLuint _instanceVbo = 0, _streamVbo = 0, _streamVao = 0;
    size_t _instanceCapacity = 0, _streamCapacity = 0;
    std::unique_ptr<GlTextureCache> _textures;

    // Per-frame scratch, kept between frames.
    std::array<std::vector<Instance>, kShapeKinds * 2> _instances;  // by shape, then mirrored
    std::vector<Deferred> _later;
    // Lists walked each frame, kept so that the steady state allocates nothing.
    std::vector<Camera*> _cameras;
    std::map<const RenderTexture*, std::unique_ptr<GlFramebuffer>> _textureTargets;
    std::vector<MeshRenderer*> _meshes;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<ParticleSystem*> _systems;
    std::vector<Vertex> _stream;
    std::vector<const void*> _particleOrder;
    GLuint _streamTexture0 = 0;
    FrameStats* _statsSink = nullptr;
    UiDrawList _ui;
    std::vector<IUiDrawSource*> _uiSources;
    std::optional<std::array<int, 4>> _scissor;
    int _mask = 0;  // the UI mask the stencil buffer holds now
    // Beyond this many quads their order no longer fits the depth buffer's steps: all blend in order.
    static constexpr size_t kMaxDepthOrderedQuads = 1 << 16;
    bool _uiDepthOrdered = false;
    std::vector<uint8_t> _uiOpaque;  // per UI quad: drawn in the opaque pass
    static bool InsideItsPicture(const UiQuad& q);
    // About one tile of a software rasteriser: a fill this large is drawn without the texture.
    static constexpr float kLargeFillPixels = 64.0f * 64.0f;
    static float FramePixels(const UiQuad& q, float sx, float sy);
    static float UiDepth(size_t index, size_t count);
    void EmitUiQuad(const UiQuad& q, const GlTextureRef& tex, Color32 k, float z, float sx, float sy,
                    FrameStats& stats);
    void UseMask(int mask, const UiDrawList& list, float sx, float sy);
};

}  // namespace Platform
