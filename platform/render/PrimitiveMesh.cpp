/*
 * Builds six meshes on the first call of Get and returns references into that shared set. Box and
 * Flat list their corners directly, while Sphere, Capsule and Cylinder only describe a profile for
 * Revolve to sweep around y. The order in which corners are first written does not matter: Box,
 * Revolve and Flat each finish with a pass that swaps two indices wherever a triangle faces the
 * wrong way.
 */
#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace Platform {

namespace {
constexpr int kSegments = 16;  // around
constexpr int kRings = 8;      // pole to pole

PrimitiveMesh Box() {
    PrimitiveMesh m;
    // The bits of the index choose the sides: 1 for x, 2 for y and 4 for z, so vertex 5 is (0.5,
    // -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (auto& f : faces) {
        m.triangles.push_back({f[0], f[1], f[2]});
        m.triangles.push_back({f[0], f[2], f[3]});
    }
    for (auto& t : m.triangles) {
        Vector3 a = m.vertices[t[0]], b = m.vertices[t[1]], c = m.vertices[t[2]];
        // The box is centred on the origin, so a + b + c points outwards from the centre, and a
        // negative product means the normal points in.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c) < 0) std::swap(t[1], t[2]);
    }
    return m;
}

// A surface of revolution around y: rings of (radius, y) from bottom to top, capped at the ends.
PrimitiveMesh Revolve(const std::vector<std::pair<float, float>>& profile) {
    PrimitiveMesh m;
    const int rings = static_cast<int>(profile.size());
    for (auto [r, y] : profile)
        for (int s = 0; s < kSegments; ++s) {
            float a = 2.0f * Mathf::PI * s / kSegments;
            m.vertices.push_back({r * std::cos(a), y, r * std::sin(a)});
        }
    // The modulo closes the seam: segment 16 of a ring is its segment 0 again.
    auto at = [](int ring, int seg) { return ring * kSegments + (seg % kSegments); };
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            int a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s + 1), d = at(ring + 1, s);
            // At a pole the ring's vertices all coincide, so the triangle with an edge on that
            // ring would have no area and is left out. The threshold is there because the sine of
            // pi does not come out as exactly zero in floats.
            if (profile[ring].first > 1e-6f) m.triangles.push_back({a, b, c});
            if (profile[ring + 1].first > 1e-6f) m.triangles.push_back({a, c, d});
        }
    // Flat caps where the profile ends open.
    for (int end : {0, rings - 1}) {
        if (profile[end].first <= 1e-6f) continue;
        int centre = static_cast<int>(m.vertices.size());
        m.vertices.push_back({0, profile[end].second, 0});
        for (int s = 0; s < kSegments; ++s) m.triangles.push_back({centre, at(end, s), at(end, s + 1)});
    }
    for (auto& t : m.triangles) {
        Vector3 a = m.vertices[t[0]], b = m.vertices[t[1]], c = m.vertices[t[2]];
        Vector3 n = Vector3::Cross(b - a, c - a);
        Vector3 centre = (a + b + c) / 3.0f;
        float topY = profile.back().second, bottomY = profile.front().second;
        // A point on the axis to measure outwards from. Limiting it to half the height gives flat
        // caps a usable direction: for a cap at y = 1 it sits at 0.5, whereas at 1 the product
        // would be zero. This relies on the profile reaching both below and above y = 0.
        Vector3 inside{0, Mathf::Clamp(centre.y, bottomY * 0.5f, topY * 0.5f), 0};
        if (Vector3::Dot(n, centre - inside) < 0) std::swap(t[1], t[2]);
    }
    return m;
}

PrimitiveMesh Sphere() {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i <= kRings; ++i) {
        // Runs from the bottom pole to the top one: i = 0 gives y = -0.5, and i = 4 the equator
        // with radius 0.5.
        float phi = Mathf::PI * i / kRings;
        p.push_back({0.5f * std::sin(phi), -0.5f * std::cos(phi)});
    }
    return Revolve(p);
}

PrimitiveMesh Capsule() {
    std::vector<std::pair<float, float>> p;
    const int half = kRings / 2;
    for (int i = 0; i <= half; ++i) {  // bottom hemisphere
        float phi = 0.5f * Mathf::PI * i / half;
        p.push_back({0.5f * std::sin(phi), -0.5f - 0.5f * std::cos(phi)});
    }
    // The bottom half ends at (0.5, -0.5) and this one starts at (0.5, 0.5), so Revolve joins them
    // with a straight wall of length 1, for a total height of 2.
    for (int i = 0; i <= half; ++i) {  // top hemisphere
        float phi = 0.5f * Mathf::PI * i / half;
        p.push_back({0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    return Revolve(p);
}

PrimitiveMesh Cylinder() {
    // Both ends have a radius above zero, so Revolve closes them with caps.
    return Revolve({{0.5f, -1.0f}, {0.5f, 1.0f}});
}

// The square's side is twice half; it lies in the xz plane when facing up and in the xy plane
// otherwise.
PrimitiveMesh Flat(float half, bool facingUp) {
    PrimitiveMesh m;
    if (facingUp)
        m.vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    else
        m.vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    m.triangles = {{0, 1, 2}, {0, 2, 3}};
    const Vector3 out = facingUp ? Vector3::up() : Vector3::back();
    for (auto& t : m.triangles) {
        Vector3 a = m.vertices[t[0]], b = m.vertices[t[1]], c = m.vertices[t[2]];
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), out) < 0) std::swap(t[1], t[2]);
    }
    return m;
}
}  // namespace

const PrimitiveMesh& PrimitiveMesh::Get(PrimitiveShape shape) {
    static const auto meshes = [] {
        // The order here must match the values of PrimitiveShape, because Get uses the shape as
        // the index.
        std::array<PrimitiveMesh, 6> m{Box(),      Sphere(),         Capsule(),
                                       Cylinder(), Flat(5.0f, true), Flat(0.5f, false)};
        // The radius is measured from the mesh's origin to its farthest vertex, about 0.866 for
        // the box.
        for (auto& mesh : m)
            for (const Vector3& v : mesh.vertices) mesh.radius = std::max(mesh.radius, v.magnitude());
        return m;
    }();
    int i = static_cast<int>(shape);
    // A value outside the six shapes falls back to the box.
    if (i < 0 || i > 5) i = 0;
    return meshes[i];
}

}  // namespace Platform
