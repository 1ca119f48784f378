/*
 * Draws the depth of many placed meshes, seen from a light, into a square texture. AddMesh gathers
 * triangles in CPU arrays, and Draw copies them to buffer textures when something was added. A
 * frame goes BeginFrame, AddCaster for each placed mesh, then Draw with a matrix such as Fit
 * builds. An instanced call has one vertex count for all its instances, so casters are grouped by
 * index count, PlanCalls picks which neighbouring groups share a call, and the vertex shader
 * throws away the surplus vertices.
 */
#include "platform/render/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/GlProgram.h"

namespace Platform {

namespace {
// A caster's corner comes from the shared buffers by its vertex number; past the caster's own
// count (the group's padding) it lands behind the near plane, so the padding's triangles are
// clipped away whole.
const char* kDepthVertex = R"(#version 330 core
layout(location = 1) in vec4 aRow0;
layout(location = 2) in vec4 aRow1;
layout(location = 3) in vec4 aRow2;
layout(location = 4) in vec2 aRange;
uniform mat4 uViewProj;
uniform samplerBuffer uPositions;
uniform usamplerBuffer uIndices;
void main() {
    if (gl_VertexID >= int(aRange.y)) {
        gl_Position = vec4(0.0, 0.0, -2.0, 1.0);
        return;
    }
    uint index = texelFetch(uIndices, int(aRange.x) + gl_VertexID).r;
    vec4 p = vec4(texelFetch(uPositions, int(index)).xyz, 1.0);
    gl_Position = uViewProj * vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);
}
)";
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Expects f at unit length. A seed nearly parallel to f would give a cross product close to zero,
// hence the switch to X: for f = (0, -1, 0) the seed is (1, 0, 0) and the result (0, 0, -1).
Vector3 Perpendicular(Vector3 f) {
    const Vector3 seed = std::fabs(f.y) < 0.99f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
    return Vector3::Cross(seed, f).normalized();
}
}  // namespace

// Measures sample points along the light's own axes, r and u across the map and f along the light,
// and turns their bounds into an orthographic matrix. What stands nearer the light gets the
// smaller depth and wins the GL_LESS test in Draw.
Matrix4x4 GlShadowMap::Fit(const ShadowView& v, Vector3 lightDir) {
    const Vector3 f = lightDir.sqrMagnitude() > 1e-12f ? lightDir.normalized() : Vector3{0, -1, 0};
    const Vector3 r = Perpendicular(f);
    const Vector3 u = Vector3::Cross(f, r);
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
    const auto take = [&](Vector3 p) {
        const float x = Vector3::Dot(p, r), y = Vector3::Dot(p, u), z = Vector3::Dot(p, f);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
        z0 = std::min(z0, z);
        z1 = std::max(z1, z);
    };
    // Each corner ray of the view, from the near plane to where it meets the ground (or the
    // reach, when it looks above the horizon), at the ground and at the receivers' height.
    // The game's cameras look down on the resort, so these bound what is seen.
    const float reach = std::min(v.farClip, kReach);
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            Vector3 origin = v.position, dir = v.forward;
            if (v.orthographic)
                origin = origin + v.right * (sx * v.orthoX) + v.up * (sy * v.orthoY);
            else
                dir = v.forward + v.right * (sx * v.tanX) + v.up * (sy * v.tanY);
            const float nearT = v.nearClip;
            for (const float level : {0.0f, kReceiverHeight}) {
                float t = reach;
                // The forward part of dir is 1, so t compares directly with the clip distances.
                // From a height of 10 with dir.y = -0.5 the ground is met at t = 20 and the
                // receivers' level at 14; with dir.y = -0.1 the ground's 100 is cut to a reach of
                // 60. std::clamp needs nearClip to be no larger than reach.
                if (dir.y < -1e-4f) t = std::clamp((level - origin.y) / dir.y, nearT, reach);
                // A ray that passes over the ground sees it out to the reach, under where it ends.
                const Vector3 p = origin + dir * t;
                take(p);
                take({p.x, level, p.z});
            }
        }
    // Square, its side in whole units (so small moves keep its size), its centre on the texel grid.
    const float side = std::ceil(std::max({x1 - x0, y1 - y0, 1.0f}) * 1.02f);
    const float texel = side / kSize;
    const float cx = std::floor((x0 + x1) * 0.5f / texel) * texel;
    const float cy = std::floor((y0 + y1) * 0.5f / texel) * texel;
    // With the extra unit on the far side the range is at least 26 deep, so the divisions by z1 -
    // z0 cannot be by zero.
    z0 -= kCasterReach;
    z1 += 1.0f;
    const float half = side * 0.5f;
    Matrix4x4 m;
    // Scale and shift put the bounds on -1 and 1: with z0 = -10 and z1 = 30 the scale is 0.05 and
    // the shift -0.5, which takes 30 to 1 and -10 to -1.
    const Vector3 rows[3] = {r * (1.0f / half), u * (1.0f / half), f * (2.0f / (z1 - z0))};
    const float shifts[3] = {-cx / half, -cy / half, -(z0 + z1) / (z1 - z0)};
    for (int i = 0; i < 3; ++i) {
        m.m[i][0] = rows[i].x;
        m.m[i][1] = rows[i].y;
        m.m[i][2] = rows[i].z;
        m.m[i][3] = shifts[i];
    }
    return m;
}

std::unique_ptr<GlShadowMap> GlShadowMap::Create(std::string& error) {
    std::unique_ptr<GlShadowMap> map(new GlShadowMap());
    // On failure the unique_ptr destroys the half-built map; the destructor frees what exists, and
    // GL ignores the names that are still 0.
    if (!map->Build(error)) return nullptr;
    return map;
}

GlShadowMap::~GlShadowMap() {
    glDeleteProgram(_program);
    glDeleteFramebuffers(1, &_fbo);
    glDeleteTextures(1, &_depth);
    glDeleteTextures(1, &_positionTexture);
    glDeleteTextures(1, &_indexTexture);
    glDeleteBuffers(1, &_positionBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteVertexArrays(1, &_vao);
}

bool GlShadowMap::Build(std::string& error) {
    _program = GlLinkProgram(kDepthVertex, kDepthFragment, "shadow", error);
    if (!_program) return false;
    _viewProj = glGetUniformLocation(_program, "uViewProj");
    _positions = glGetUniformLocation(_program, "uPositions");
    _indices = glGetUniformLocation(_program, "uIndices");

    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    // Compared in the sampler, with the driver's 2x2 filter: soft edges for the price of one tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Past the map's edge nothing is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Binding GL_FRAMEBUFFER replaces both the draw and the read binding, so each is saved, and
    // put back before the status is acted on.
    GLint drawFbo = 0, readFbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    // In GL 3.3 a draw or read buffer naming an attachment without an image makes the framebuffer
    // incomplete, and this one has only depth.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map's target is incomplete (status " + std::to_string(status) + ")";
        return false;
    }

    glGenBuffers(1, &_positionBuffer);
    glGenBuffers(1, &_indexBuffer);
    glGenTextures(1, &_positionTexture);
    glGenTextures(1, &_indexTexture);
    glGenBuffers(1, &_instanceVbo);
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // Matrix rows and mesh range step once per instance. Their pointers are set in Draw, as they
    // differ from call to call; the vertices need no attribute, since the shader fetches them by
    // gl_VertexID.
    for (int a = 1; a <= 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "setting up the shadow map failed (GL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

// Copies the mesh, so the caller's arrays may go afterwards. Indices are moved past the vertices
// already stored: after a first mesh of 24 vertices base is 96 / 4 = 24, and index 3 becomes 27.
// The arrays only grow, which keeps earlier ranges valid.
GlShadowMap::Range GlShadowMap::AddMesh(const void* vertices, size_t stride, size_t vertexCount,
                                        const uint32_t* indices, size_t indexCount) {
    const auto base = static_cast<uint32_t>(_meshPositions.size() / 4);
    const auto* bytes = static_cast<const unsigned char*>(vertices);
    for (size_t i = 0; i < vertexCount; ++i) {
        float p[3];
        std::memcpy(p, bytes + i * stride, sizeof p);
        _meshPositions.insert(_meshPositions.end(), {p[0], p[1], p[2], 1.0f});
    }
    Range range{static_cast<int>(_meshIndices.size()), static_cast<int>(indexCount)};
    for (size_t i = 0; i < indexCount; ++i) _meshIndices.push_back(base + indices[i]);
    _meshesDirty = true;
    return range;
}

void GlShadowMap::BeginFrame() {
    for (Group& g : _groups) g.casters.clear();
    _casterCount = 0;
}

// Finds the best c runs over the first i sizes from the answers for c - 1 runs. Counts 36, 60 and
// 960 with 10, 2 and 1 casters in two calls cost 12 * 60 + 960 = 1680 when split after 60, against
// 360 + 3 * 960 = 3240 when split after 36, so the ends are 2 and 3.
std::vector<size_t> GlShadowMap::PlanCalls(const std::vector<SizeUse>& sizes, int maxCalls) {
    const size_t n = sizes.size();
    const size_t k = std::min(n, static_cast<size_t>(std::max(1, maxCalls)));
    if (n == 0) return {};
    // best[c][i]: the fewest vertices for the first i sizes in c runs; from[c][i]: where the last
    // run starts. A handful of sizes: the table is tiny.
    constexpr double kNone = 1e300;
    std::vector<std::vector<double>> best(k + 1, std::vector<double>(n + 1, kNone));
    std::vector<std::vector<size_t>> from(k + 1, std::vector<size_t>(n + 1, 0));
    best[0][0] = 0;
    for (size_t c = 1; c <= k; ++c)
        for (size_t i = 1; i <= n; ++i) {
            double casters = 0;
            for (size_t j = i; j-- > 0;) {
                // Summed before the skip below, because a start further left still needs these
                // casters in its run. The cost takes the run's last size as its largest, so the
                // sizes must ascend.
                casters += sizes[j].casters;
                if (best[c - 1][j] >= kNone) continue;
                const double cost = best[c - 1][j] + casters * sizes[i - 1].count;
                if (cost < best[c][i]) {
                    best[c][i] = cost;
                    from[c][i] = j;
                }
            }
        }
    size_t calls = 1;
    for (size_t c = 1; c <= k; ++c)
        if (best[c][n] < best[calls][n]) calls = c;
    std::vector<size_t> ends(calls);
    for (size_t c = calls, i = n; c > 0; --c) {
        ends[c - 1] = i;
        i = from[c][i];
    }
    return ends;
}

// Groups by index count alone: different meshes of one count share a group, since each caster
// carries its own offset. An empty range is dropped and not counted.
void GlShadowMap::AddCaster(const float rows[12], Range mesh) {
    if (mesh.count <= 0) return;
    Group* group = nullptr;
    for (Group& g : _groups)
        if (g.size == mesh.count) group = &g;
    if (!group) {
        group = &_groups.emplace_back();
        group->size = mesh.count;
    }
    Caster c;
    std::memcpy(c.rows, rows, sizeof c.rows);
    // A float holds whole numbers exactly up to 16,777,216, which bounds the offsets into the
    // shared index buffer.
    c.range[0] = static_cast<float>(mesh.offset);
    c.range[1] = static_cast<float>(mesh.count);
    group->casters.push_back(c);
    ++_casterCount;
}

// Without casters the map is still cleared, so it reads as lit instead of keeping the last
// shadows. With casters it leaves the depth test on with GL_LESS, blending and culling off and its
// own program current, so the caller must set what it needs next.
int GlShadowMap::Draw(const Matrix4x4& lightViewProj) {
    GLint drawFbo = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
    glViewport(0, 0, kSize, kSize);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    int calls = 0;
    if (_casterCount > 0) {
        if (_meshesDirty) {
            // The shared buffers grow only when a new kind of mesh is first seen.
            glBindBuffer(GL_TEXTURE_BUFFER, _positionBuffer);
            glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(_meshPositions.size() * sizeof(float)),
                         _meshPositions.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_TEXTURE_BUFFER, _indexBuffer);
            glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(_meshIndices.size() * sizeof(uint32_t)),
                         _meshIndices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_TEXTURE_BUFFER, 0);
            glBindTexture(GL_TEXTURE_BUFFER, _positionTexture);
            glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, _positionBuffer);
            glBindTexture(GL_TEXTURE_BUFFER, _indexTexture);
            glTexBuffer(GL_TEXTURE_BUFFER, GL_R32UI, _indexBuffer);
            _meshesDirty = false;
        }
        _sorted.clear();
        for (const Group& g : _groups)
            if (!g.casters.empty()) _sorted.push_back(&g);
        std::sort(_sorted.begin(), _sorted.end(),
                  [](const Group* a, const Group* b) { return a->size < b->size; });
        _sizes.clear();
        for (const Group* g : _sorted) _sizes.push_back({g->size, static_cast<int>(g->casters.size())});
        const std::vector<size_t> ends = PlanCalls(_sizes, kMaxCalls);
        _upload.clear();
        // Follows the order of the sorted groups, so each planned run is one unbroken stretch of
        // the buffer.
        for (const Group* g : _sorted) _upload.insert(_upload.end(), g->casters.begin(), g->casters.end());
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        const size_t bytes = _upload.size() * sizeof(Caster);
        if (bytes > _instanceCapacity) {
            _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _upload.data());
        glUseProgram(_program);
        // GL_TRUE transposes: the matrix is stored by rows and GL expects columns.
        glUniformMatrix4fv(_viewProj, 1, GL_TRUE, &lightViewProj.m[0][0]);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_BUFFER, _positionTexture);
        glUniform1i(_positions, 1);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_BUFFER, _indexTexture);
        glUniform1i(_indices, 2);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Pushes the stored depths away by the faces' slope: lit faces do not shadow themselves.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        size_t first = 0, begin = 0;
        for (const size_t end : ends) {
            size_t count = 0;
            for (size_t i = begin; i < end; ++i) count += _sorted[i]->casters.size();
            // The last group of a run has the largest count. A mesh of 36 in a run of 60 has its
            // vertices 36 to 59 thrown away; counts must be multiples of three, or a triangle
            // would mix real and dropped corners.
            const int size = _sorted[end - 1]->size;
            begin = end;
            // GL 3.3 has no base instance for a draw, so the attribute pointers are moved to the
            // run's first caster instead.
            const auto at = [&](size_t offset) {
                return reinterpret_cast<const void*>(first * sizeof(Caster) + offset);
            };
            for (int row = 0; row < 3; ++row)
                glVertexAttribPointer(1 + row, 4, GL_FLOAT, GL_FALSE, sizeof(Caster),
                                      at(offsetof(Caster, rows) + row * 4 * sizeof(float)));
            glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(Caster), at(offsetof(Caster, range)));
            glDrawArraysInstanced(GL_TRIANGLES, 0, size, static_cast<GLsizei>(count));
            ++calls;
            first += count;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindVertexArray(0);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return calls;
}

}  // namespace Platform
