#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace Platform {

namespace {
constexpr float kAmbient = 0.4f;

struct View {
    Matrix4x4 viewProj;
    Vector3 position;
    Vector3 forward, right, up;
    bool orthographic = false;
    Matrix4x4 worldToCamera;
    float tanX = 1, tanY = 1, orthoX = 1, orthoY = 1, nearClip = 0.3f, farClip = 1000;
    Vector3 toLight;  // unit, towards the light
    Color lightColor = Color::white();
};

// One see-through item, drawn after the solid pass.
struct Deferred {
    int order = 0;
    float distance = 0;
    enum class Kind { Mesh, Sprite, Particles } kind = Kind::Mesh;
    const void* item = nullptr;
};

Color32 Shade(Color base, const View& v, Vector3 normal, bool lit) {
    if (!lit) return Color32(base);
    const float d = std::max(0.0f, Vector3::Dot(normal, v.toLight));
    const float k = kAmbient + (1.0f - kAmbient) * d;
    return Color32(
        Color{base.r * k * v.lightColor.r, base.g * k * v.lightColor.g, base.b * k * v.lightColor.b, base.a});
}

float Determinant3(const Matrix4x4& m) {
    const auto& a = m.m;
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// False when a sphere (world centre, radius) lies wholly outside the camera's view volume.
bool MayBeSeen(const View& v, Vector3 centre, float radius) {
    const Vector3 c = v.worldToCamera.MultiplyPoint(centre);
    if (c.z + radius < v.nearClip || c.z - radius > v.farClip) return false;
    if (v.orthographic) return std::fabs(c.x) <= v.orthoX + radius && std::fabs(c.y) <= v.orthoY + radius;
    // Side planes through the eye; their unit normals make the distances true distances.
    const float kx = 1.0f / std::sqrt(1.0f + v.tanX * v.tanX), ky = 1.0f / std::sqrt(1.0f + v.tanY * v.tanY);
    return (v.tanX * c.z - std::fabs(c.x)) * kx >= -radius && (v.tanY * c.z - std::fabs(c.y)) * ky >= -radius;
}

void DrawMesh(Rasterizer& r, const View& v, const MeshRenderer& mr, DepthMode depth, FrameStats& stats) {
    const PrimitiveMesh& mesh = PrimitiveMesh::Get(mr.shape());
    const Matrix4x4 model = mr.transform()->localToWorldMatrix();
    const Vector3 scale{Vector3{model.m[0][0], model.m[1][0], model.m[2][0]}.magnitude(),
                        Vector3{model.m[0][1], model.m[1][1], model.m[2][1]}.magnitude(),
                        Vector3{model.m[0][2], model.m[1][2], model.m[2][2]}.magnitude()};
    const float radius = mesh.radius * std::max({scale.x, scale.y, scale.z});
    if (!MayBeSeen(v, model.MultiplyPoint({0, 0, 0}), radius)) return;
    const Matrix4x4 mvp = v.viewProj * model;
    const bool mirrored = Determinant3(model) < 0;
    thread_local std::vector<Vector3> world;
    thread_local std::vector<ClipVertex> clip;
    world.resize(mesh.vertices.size());
    clip.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        world[i] = model.MultiplyPoint(mesh.vertices[i]);
        clip[i] = {MultiplyPoint4(mvp, mesh.vertices[i]), {}};
    }
    const Color base = mr.color();
    for (const auto& t : mesh.triangles) {
        const Vector3 a = world[t[0]], b = world[t[1]], c = world[t[2]];
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (mirrored) n = -n;
        const float facing = v.orthographic ? -Vector3::Dot(n, v.forward) : Vector3::Dot(n, v.position - a);
        if (facing <= 0) continue;  // seen from behind
        ++stats.triangles;
        r.DrawTriangle(clip[t[0]], clip[t[1]], clip[t[2]], Shade(base, v, n.normalized(), mr.lit()), depth);
    }
}

void DrawSprite(Rasterizer& r, const View& v, const SpriteRenderer& s, FrameStats& stats) {
    auto image = s.image();
    if (!image || image->Empty()) return;
    const Vector2 size = s.size();
    const Matrix4x4 mvp = v.viewProj * s.transform()->localToWorldMatrix();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const float u0 = s.flipX() ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = s.flipY() ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const ClipVertex q[4] = {{MultiplyPoint4(mvp, {-hx, -hy, 0}), {u0, v0}},
                             {MultiplyPoint4(mvp, {-hx, hy, 0}), {u0, v1}},
                             {MultiplyPoint4(mvp, {hx, hy, 0}), {u1, v1}},
                             {MultiplyPoint4(mvp, {hx, -hy, 0}), {u1, v0}}};
    const Color32 tint(s.color());
    r.DrawTexturedTriangle(q[0], q[1], q[2], *image, tint, DepthMode::TestOnly);
    r.DrawTexturedTriangle(q[0], q[2], q[3], *image, tint, DepthMode::TestOnly);
    stats.triangles += 2;
}

void DrawParticles(Rasterizer& r, const View& v, const ParticleSystem& ps, FrameStats& stats) {
    // Far particles first so that near ones blend over them.
    std::vector<const Particle*> order;
    order.reserve(ps.particles().size());
    for (const auto& p : ps.particles()) order.push_back(&p);
    std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
        return Vector3::Dot(a->position - v.position, v.forward) >
               Vector3::Dot(b->position - v.position, v.forward);
    });
    for (const Particle* p : order) {
        const Vector3 rx = v.right * (p->size * 0.5f), uy = v.up * (p->size * 0.5f);
        const ClipVertex q[4] = {{MultiplyPoint4(v.viewProj, p->position - rx - uy), {}},
                                 {MultiplyPoint4(v.viewProj, p->position - rx + uy), {}},
                                 {MultiplyPoint4(v.viewProj, p->position + rx + uy), {}},
                                 {MultiplyPoint4(v.viewProj, p->position + rx - uy), {}}};
        const Color32 c(ps.ColorOf(*p));
        r.DrawTriangle(q[0], q[1], q[2], c, DepthMode::TestOnly);
        r.DrawTriangle(q[0], q[2], q[3], c, DepthMode::TestOnly);
        stats.triangles += 2;
    }
}
}  // namespace

FrameStats SceneRenderer::Draw(Image& target) {
    FrameStats stats;
    if (target.Empty()) return stats;
    _raster.Bind(target);
    const auto cameras = Camera::allCameras();
    stats.cameras = static_cast<int>(cameras.size());
    if (cameras.empty()) _raster.Clear(kNoCameraColor);

    const float aspect = static_cast<float>(target.Width()) / static_cast<float>(target.Height());
    const Light* light = Light::Main();
    // Without a light the sun comes from above, front-left (pitch 50, yaw -30).
    const Vector3 lightDir =
        light ? light->direction() : (Quaternion::Euler(50, -30, 0) * Vector3::forward());
    const auto meshes = MeshRenderer::Visible();
    const auto sprites = SpriteRenderer::Visible();
    const auto particles = ParticleSystem::Visible();

    for (Camera* cam : cameras) {
        switch (cam->clearFlags()) {
            case CameraClearFlags::Skybox:
            case CameraClearFlags::SolidColor:
                _raster.Clear(Color32(Color{cam->backgroundColor().r, cam->backgroundColor().g,
                                            cam->backgroundColor().b, 1.0f}));
                _raster.ClearDepth();
                break;
            case CameraClearFlags::Depth:
                _raster.ClearDepth();
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        View v;
        const Transform* t = cam->transform();
        v.worldToCamera = cam->worldToCameraMatrix();
        v.viewProj = cam->ProjectionMatrix(aspect) * v.worldToCamera;
        v.tanY = std::tan(std::clamp(cam->fieldOfView(), 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
        v.tanX = v.tanY * aspect;
        v.orthoY = std::fabs(cam->orthographicSize());
        v.orthoX = v.orthoY * aspect;
        v.nearClip = cam->nearClipPlane();
        v.farClip = cam->farClipPlane();
        v.position = t->position();
        v.forward = t->forward().normalized();
        v.right = t->right().normalized();
        v.up = t->up().normalized();
        v.orthographic = cam->orthographic();
        v.toLight = (-lightDir).normalized();
        if (light) v.lightColor = light->color() * std::max(0.0f, light->intensity());

        std::vector<Deferred> later;
        for (const MeshRenderer* m : meshes) {
            ++stats.shapes;
            if (m->color().a >= 1.0f) {
                DrawMesh(_raster, v, *m, DepthMode::TestAndWrite, stats);
            } else if (m->color().a > 0.0f) {
                later.push_back({m->sortingOrder(),
                                 Vector3::Dot(m->transform()->position() - v.position, v.forward),
                                 Deferred::Kind::Mesh, m});
            }
        }
        for (const SpriteRenderer* s : sprites)
            later.push_back({s->sortingOrder(),
                             Vector3::Dot(s->transform()->position() - v.position, v.forward),
                             Deferred::Kind::Sprite, s});
        for (const ParticleSystem* p : particles)
            later.push_back({0, Vector3::Dot(p->transform()->position() - v.position, v.forward),
                             Deferred::Kind::Particles, p});
        std::stable_sort(later.begin(), later.end(), [](const Deferred& a, const Deferred& b) {
            if (a.order != b.order) return a.order < b.order;
            return a.distance > b.distance;
        });
        for (const Deferred& d : later) {
            switch (d.kind) {
                case Deferred::Kind::Mesh:
                    DrawMesh(_raster, v, *static_cast<const MeshRenderer*>(d.item), DepthMode::TestOnly,
                             stats);
                    break;
                case Deferred::Kind::Sprite:
                    DrawSprite(_raster, v, *static_cast<const SpriteRenderer*>(d.item), stats);
                    break;
                case Deferred::Kind::Particles:
                    DrawParticles(_raster, v, *static_cast<const ParticleSystem*>(d.item), stats);
                    break;
            }
        }
    }
    DrawUi(target, stats);
    return stats;
}

void SceneRenderer::DrawUi(Image& target, FrameStats& stats) {
    const float lw = static_cast<float>(std::max(1, Screen::width()));
    const float lh = static_cast<float>(std::max(1, Screen::height()));
    const float sx = target.Width() / lw, sy = target.Height() / lh;
    _ui.Clear();
    _ui.SetPixelScale(std::max(sx, sy));
    for (IUiDrawSource* source : UiDrawSources::Ordered()) source->CollectUi(_ui);
    if (_ui.empty()) return;
    auto toClip = [&](Vector2 p, Vector2 uv) {
        return ClipVertex{{p.x / lw * 2.0f - 1.0f, p.y / lh * 2.0f - 1.0f, 0.0f, 1.0f}, uv};
    };
    for (const UiQuad& q : _ui.quads()) {
        if (q.clip) {
            const Rect& c = *q.clip;
            // Screen rectangles are bottom-up; the frame's rows are top-down.
            const int x0 = static_cast<int>(std::floor(c.xMin() * sx));
            const int x1 = static_cast<int>(std::ceil(c.xMax() * sx));
            const int y0 = static_cast<int>(std::floor((lh - c.yMax()) * sy));
            const int y1 = static_cast<int>(std::ceil((lh - c.yMin()) * sy));
            _raster.SetClipRect(x0, y0, x1 - x0, y1 - y0);
        } else {
            _raster.ResetClipRect();
        }
        const Rect& uv = q.uv;
        const std::array<Vector2, 4> uvs =
            q.cornerUv ? *q.cornerUv
                       : std::array<Vector2, 4>{Vector2{uv.xMin(), uv.yMin()}, Vector2{uv.xMin(), uv.yMax()},
                                                Vector2{uv.xMax(), uv.yMax()}, Vector2{uv.xMax(), uv.yMin()}};
        const ClipVertex v[4] = {toClip(q.corners[0], uvs[0]), toClip(q.corners[1], uvs[1]),
                                 toClip(q.corners[2], uvs[2]), toClip(q.corners[3], uvs[3])};
        const Color32 c(q.color);
        if (q.image) {
            _raster.DrawTexturedTriangle(v[0], v[1], v[2], *q.image, c, DepthMode::None);
            if (!(q.corners[2] == q.corners[3]))
                _raster.DrawTexturedTriangle(v[0], v[2], v[3], *q.image, c, DepthMode::None);
        } else {
            _raster.DrawTriangle(v[0], v[1], v[2], c, DepthMode::None);
            if (!(q.corners[2] == q.corners[3])) _raster.DrawTriangle(v[0], v[2], v[3], c, DepthMode::None);
        }
        ++stats.uiQuads;
    }
    _raster.ResetClipRect();
}

}  // namespace Platform
