/*
 * MakeGlb turns a list of triangles into the bytes of a whole GLB file held in memory. It lays out
 * one binary buffer, describes that buffer in JSON using offsets noted along the way, and then
 * frames both as chunks behind a header. The caller's hook runs between the last two steps, on the
 * JSON alone.
 */
#pragma once
// Small glTF binaries for tests: triangles with one colour each, written the way any exporter
// would (right-handed, counter-clockwise fronts), with a hook to spoil the document before it is
// packed, so a test can show what a broken file does.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace RenderTest {

struct GlbTriangle {
    std::array<std::array<float, 3>, 3> corners;
    std::array<uint8_t, 4> colour{255, 255, 255, 255};
};

inline std::vector<uint8_t> MakeGlb(const std::vector<GlbTriangle>& triangles,
                                    const std::function<void(nlohmann::json&)>& spoil = {}) {
    std::vector<uint8_t> bin;
    const auto put = [&bin](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bin.insert(bin.end(), b, b + n);
    };
    for (const auto& t : triangles)
        for (const auto& c : t.corners) put(c.data(), 12);
    const size_t colours = bin.size();
    for (const auto& t : triangles)
        for (int i = 0; i < 3; ++i) put(t.colour.data(), 4);
    const size_t indices = bin.size();
    // Corners are not shared, so the indices simply count up: two triangles give 0 to 5. Being 16
    // bits wide, they can number the corners of at most 21845 triangles.
    for (size_t i = 0; i < triangles.size() * 3; ++i) {
        const auto k = static_cast<uint16_t>(i);
        put(&k, 2);
    }
    while (bin.size() % 4) bin.push_back(0);
    const size_t n = triangles.size() * 3;
    // For one triangle the views start at 0, 36 and 48, and the 54 bytes of data are padded to a
    // buffer of 56.
    nlohmann::json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}}}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", {{"POSITION", 0}, {"COLOR_0", 1}}}, {"indices", 2}, {"mode", 4}}}}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", n}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5121}, {"normalized", true}, {"count", n}, {"type", "VEC4"}},
          {{"bufferView", 2}, {"componentType", 5123}, {"count", n}, {"type", "SCALAR"}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", colours}},
          {{"buffer", 0}, {"byteOffset", colours}, {"byteLength", indices - colours}},
          {{"buffer", 0}, {"byteOffset", indices}, {"byteLength", n * 2}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
    };
    // The lengths written below are taken after this edit, so the framing still fits the changed
    // JSON and a reader gets as far as the spoiled field.
    if (spoil) spoil(doc);
    std::string js = doc.dump();
    while (js.size() % 4) js.push_back(' ');
    std::vector<uint8_t> out;
    const auto word = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    word(0x46546C67);
    word(2);
    word(static_cast<uint32_t>(12 + 8 + js.size() + 8 + bin.size()));
    word(static_cast<uint32_t>(js.size()));
    word(0x4E4F534A);
    out.insert(out.end(), js.begin(), js.end());
    word(static_cast<uint32_t>(bin.size()));
    word(0x004E4942);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

}  // namespace RenderTest
