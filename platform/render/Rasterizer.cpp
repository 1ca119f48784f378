/*
 * Turns clip-space triangles into pixels of the bound image. Both draw calls hand their vertices
 * to DrawClipped, which cuts them against six planes, divides by w and passes the remaining
 * polygon to Fill as a fan of screen triangles. Fill solves the covered span of each row, then
 * tests depth, samples and blends pixel by pixel. Bind has to come first: it sizes the depth
 * buffer that Fill indexes with the target's width, and drawing without a target does nothing.
 * Stored depth is z / w, with 1 at the far plane.
 */
#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr float kGuardBand = 4.0f;  // clip x and y at 4x the screen's half size
// Cutting a convex polygon with one plane adds at most one vertex, so a triangle leaves the six
// planes with at most 3 + 6 = 9.
constexpr int kMaxClipVerts = 12;

// Signed distance of a clip-space point to one of the clipping planes (>= 0 is inside).
float PlaneDistance(const Vector4& p, int plane) {
    switch (plane) {
        case 0:
            return p.z;  // near: z >= 0
        case 1:
            return p.w - p.z;  // far: z <= w
        case 2:
            return p.x + kGuardBand * p.w;
        case 3:
            return kGuardBand * p.w - p.x;
        case 4:
            return p.y + kGuardBand * p.w;
        default:
            return kGuardBand * p.w - p.y;
    }
}

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
}

// x / 255 rounded, for x in 0..255*255, without a division.
inline int Div255(int x) {
    // For example 127 gives 255 >> 8 = 0, 128 gives 257 >> 8 = 1, and 65025 gives 65407 >> 8 =
    // 255.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

inline void BlendPixel(uint8_t* px, Color32 c) {
    const int a = c.a;
    const int ia = 255 - a;
    if (px[3] == 255) {
        // The frame itself is opaque: the common case, and one without divisions.
        px[0] = static_cast<uint8_t>(Div255(c.r * a + px[0] * ia));
        px[1] = static_cast<uint8_t>(Div255(c.g * a + px[1] * ia));
        px[2] = static_cast<uint8_t>(Div255(c.b * a + px[2] * ia));
        return;
    }
    // Alpha of source over destination: 128 over 128 gives 128 + 128 * 127 / 255 = 191. The stored
    // colour is not premultiplied, so the sums below are divided by this alpha, and zero has to
    // leave first.
    const int outA = a + px[3] * ia / 255;
    if (outA == 0) return;
    px[0] = static_cast<uint8_t>((c.r * a + px[0] * px[3] * ia / 255) / outA);
    px[1] = static_cast<uint8_t>((c.g * a + px[1] * px[3] * ia / 255) / outA);
    px[2] = static_cast<uint8_t>((c.b * a + px[2] * px[3] * ia / 255) / outA);
    px[3] = static_cast<uint8_t>(outA);
}
}  // namespace

void Rasterizer::Bind(Image& target) {
    _target = &target;
    _depth.assign(static_cast<size_t>(target.Width()) * target.Height(), 1.0f);
    ResetClipRect();
    _pixelsWritten = 0;
}

void Rasterizer::Clear(Color32 color) {
    if (!_target || _target->Empty()) return;
    uint8_t* p = _target->Data();
    const uint8_t px[4] = {color.r, color.g, color.b, color.a};
    std::copy(px, px + 4, p);
    // Doubling copies: a few memcpy calls instead of a loop per pixel.
    const size_t total = static_cast<size_t>(_target->Width()) * _target->Height() * 4;
    // With 10 pixels, done goes 4, 8, 16, 32 and the last copy takes the remaining 8 bytes. n is
    // at most done, so source and destination do not overlap.
    for (size_t done = 4; done < total;) {
        const size_t n = std::min(done, total - done);
        std::copy(p, p + n, p + done);
        done += n;
    }
}
void Rasterizer::ClearDepth() {
    std::fill(_depth.begin(), _depth.end(), 1.0f);
}

void Rasterizer::SetClipRect(int x, int y, int width, int height) {
    if (!_target) return;
    _clipX0 = std::clamp(x, 0, _target->Width());
    _clipY0 = std::clamp(y, 0, _target->Height());
    // The right edge comes from the unclamped x, so a rectangle that starts off the image loses
    // its hidden part: x = -10 and width = 30 give [0, 20). One wholly outside ends up empty, and
    // Fill returns early for it.
    _clipX1 = std::clamp(x + std::max(0, width), _clipX0, _target->Width());
    _clipY1 = std::clamp(y + std::max(0, height), _clipY0, _target->Height());
}
void Rasterizer::ResetClipRect() {
    _clipX0 = _clipY0 = 0;
    _clipX1 = _target ? _target->Width() : 0;
    _clipY1 = _target ? _target->Height() : 0;
}

void Rasterizer::DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, Color32 color,
                              DepthMode depth) {
    const ClipVertex in[3] = {a, b, c};
    DrawClipped(in, color, nullptr, depth);
}

void Rasterizer::DrawTexturedTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                                      const Image& texture, Color32 tint, DepthMode depth) {
    // Fill clamps texel indices to Width() - 1 and Height() - 1, which needs at least one texel.
    if (texture.Empty()) return;
    const ClipVertex in[3] = {a, b, c};
    DrawClipped(in, tint, &texture, depth);
}

void Rasterizer::DrawClipped(const ClipVertex* in, Color32 color, const Image* texture, DepthMode depth) {
    if (!_target || _target->Empty() || color.a == 0) return;
    ClipVertex bufA[kMaxClipVerts], bufB[kMaxClipVerts];
    int count = 3;
    std::copy(in, in + 3, bufA);
    ClipVertex* src = bufA;
    ClipVertex* dst = bufB;
    for (int plane = 0; plane < 6 && count > 0; ++plane) {
        // Quick accept: every vertex inside this plane.
        bool allIn = true;
        for (int i = 0; i < count; ++i) allIn = allIn && PlaneDistance(src[i].position, plane) >= 0;
        if (allIn) continue;
        int out = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& p = src[i];
            const ClipVertex& q = src[(i + 1) % count];
            const float dp = PlaneDistance(p.position, plane), dq = PlaneDistance(q.position, plane);
            if (dp >= 0 && out < kMaxClipVerts) dst[out++] = p;
            // The edge crosses the plane where the distance reaches zero: dp = 3 and dq = -1 give
            // t = 0.75. The signs differ, so dp - dq is not zero.
            if ((dp >= 0) != (dq >= 0) && out < kMaxClipVerts) dst[out++] = Lerp(p, q, dp / (dp - dq));
        }
        count = out;
        std::swap(src, dst);
    }
    if (count < 3) return;

    const float w = static_cast<float>(_target->Width()), h = static_cast<float>(_target->Height());
    ScreenVertex sv[kMaxClipVerts];
    for (int i = 0; i < count; ++i) {
        const Vector4& p = src[i].position;
        // Clipping to 0 <= z <= w still lets w reach 0, hence the lower bound before dividing.
        const float iw = 1.0f / std::max(p.w, 1e-7f);
        // x / w of -1..1 maps to 0..width, and y is flipped because rows count downwards. The uv
        // is divided by w since that quotient, unlike uv itself, varies linearly across the
        // screen.
        sv[i] = {(p.x * iw + 1.0f) * 0.5f * w,
                 (1.0f - p.y * iw) * 0.5f * h,
                 p.z * iw,
                 iw,
                 src[i].uv.x * iw,
                 src[i].uv.y * iw};
    }
    for (int i = 1; i + 1 < count; ++i) Fill(sv[0], sv[i], sv[i + 1], color, texture, depth);
}

void Rasterizer::Fill(const ScreenVertex& v0, const ScreenVertex& v1, const ScreenVertex& v2, Color32 color,
                      const Image* texture, DepthMode depth) {
    const float area = (v1.x - v0.x) * (v2.y - v0.y) - (v1.y - v0.y) * (v2.x - v0.x);
    if (std::fabs(area) < 1e-8f) return;
    const float inv = 1.0f / area;

    const int minX = std::max(_clipX0, static_cast<int>(std::floor(std::min({v0.x, v1.x, v2.x}))));
    const int maxX = std::min(_clipX1 - 1, static_cast<int>(std::ceil(std::max({v0.x, v1.x, v2.x}))));
    const int minY = std::max(_clipY0, static_cast<int>(std::floor(std::min({v0.y, v1.y, v2.y}))));
    const int maxY = std::min(_clipY1 - 1, static_cast<int>(std::ceil(std::max({v0.y, v1.y, v2.y}))));
    if (minX > maxX || minY > maxY) return;

    // Barycentric weights as affine functions of the pixel centre, normalised by the area so
    // that both windings fill.
    auto edge = [&](const ScreenVertex& a, const ScreenVertex& b, float& dx, float& dy, float& c0) {
        dx = -(b.y - a.y) * inv;  // change per +1 in x
        dy = (b.x - a.x) * inv;   // change per +1 in y
        const float px = minX + 0.5f, py = minY + 0.5f;
        c0 = ((b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x)) * inv;
    };
    float e0dx, e0dy, e0, e1dx, e1dy, e1, e2dx, e2dy, e2;
    // Each weight is 1 at its own vertex and 0 along the opposite edge, and the three add up to 1.
    edge(v1, v2, e0dx, e0dy, e0);  // weight of v0
    edge(v2, v0, e1dx, e1dy, e1);  // weight of v1
    edge(v0, v1, e2dx, e2dy, e2);  // weight of v2

    const int width = _target->Width();
    uint8_t* pixels = _target->Data();
    const float dzdx = e0dx * v0.z + e1dx * v1.z + e2dx * v2.z;
    // Flat pictures (the UI: w = 1 everywhere) need no perspective division per pixel.
    const bool affine = v0.invW == 1.0f && v1.invW == 1.0f && v2.invW == 1.0f;
    const float eps = 1e-6f;
    // The pixels of a row inside all three edges form one span: solve each edge for its x bound.
    auto span = [&](float w, float dx, float& lo, float& hi) {
        if (dx > 0) {
            // Solves w + dx * i >= -eps for i: w = -0.5 and dx = 0.25 give a lower bound just
            // under 2, so the row starts at pixel 2. The tolerance keeps pixel centres that lie on
            // an edge.
            lo = std::max(lo, (-eps - w) / dx);
        } else if (dx < 0) {
            hi = std::min(hi, (-eps - w) / dx);
        } else if (w < -eps) {
            // This edge does not vary along x and the row is outside it; hi below lo empties the
            // span.
            hi = -1.0f;
        }
    };
    for (int y = minY; y <= maxY; ++y, e0 += e0dy, e1 += e1dy, e2 += e2dy) {
        float lo = 0.0f, hi = static_cast<float>(maxX - minX);
        span(e0, e0dx, lo, hi);
        span(e1, e1dx, lo, hi);
        span(e2, e2dx, lo, hi);
        if (lo > hi) continue;
        const int i0 = static_cast<int>(std::ceil(lo)), i1 = static_cast<int>(std::floor(hi));
        if (i0 > i1) continue;
        const size_t rowIdx = static_cast<size_t>(y) * width + minX;
        float z = e0 * v0.z + e1 * v1.z + e2 * v2.z + dzdx * i0;
        for (int i = i0; i <= i1; ++i, z += dzdx) {
            const size_t idx = rowIdx + i;
            // Strictly nearer, so at equal depth the earlier pixel stays, and z = 1 fails against
            // a cleared buffer.
            if (depth != DepthMode::None && !(z < _depth[idx])) continue;
            Color32 c = color;
            if (texture) {
                const float w0 = e0 + e0dx * i, w1 = e1 + e1dx * i, w2 = e2 + e2dx * i;
                float u = w0 * v0.uOverW + w1 * v1.uOverW + w2 * v2.uOverW;
                float v = w0 * v0.vOverW + w1 * v1.vOverW + w2 * v2.vOverW;
                if (!affine) {
                    // Halfway between a vertex with w = 1, u = 0 and one with w = 3, u = 1, the
                    // sums are u = 1/6 and iw = 2/3, giving 0.25 rather than 0.5.
                    const float iw = w0 * v0.invW + w1 * v1.invW + w2 * v2.invW;
                    u /= iw;
                    v /= iw;
                }
                // The clamp makes u = 1 land on the last texel instead of one past it, and
                // coordinates outside 0..1 repeat the border.
                const int tx = std::clamp(static_cast<int>(u * texture->Width()), 0, texture->Width() - 1);
                const int ty =
                    std::clamp(static_cast<int>((1.0f - v) * texture->Height()), 0, texture->Height() - 1);
                const uint8_t* t = texture->Data() + (static_cast<size_t>(ty) * texture->Width() + tx) * 4;
                c = {static_cast<uint8_t>(t[0] * color.r / 255), static_cast<uint8_t>(t[1] * color.g / 255),
                     static_cast<uint8_t>(t[2] * color.b / 255), static_cast<uint8_t>(t[3] * color.a / 255)};
                // A fully transparent texel leaves before the depth write, so shapes behind the
                // hole can still be drawn.
                if (c.a == 0) continue;
            }
            uint8_t* px = pixels + idx * 4;
            if (c.a < 255) {
                BlendPixel(px, c);
            } else {
                px[0] = c.r;
                px[1] = c.g;
                px[2] = c.b;
                px[3] = c.a;
                if (depth == DepthMode::TestAndWrite) _depth[idx] = z;
            }
            ++_pixelsWritten;
        }
    }
}

}  // namespace Platform
