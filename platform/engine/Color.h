/*
 * Holds a colour in two forms that convert into each other implicitly. Arithmetic happens on the
 * float form, whose channels may leave 0..1; going to bytes clamps and rounds them.
 */
#pragma once
// Colours: float channels 0..1 (Color) and byte channels (Color32).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Mathf.h"

namespace Platform {

struct Color32;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Black with no alpha, so a Lerp from here to an opaque colour also brightens from black.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static Color Lerp(Color x, Color y, float t) {
        // t is held to 0..1, so the result never overshoots: 1.5 gives y itself.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Alpha is scaled along with the colour channels, and nothing is clamped.
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    // Equal within 1e-5 per channel, to absorb rounding. Such equality doesn't chain: x may equal
    // y and y equal z while x and z differ.
    friend bool operator==(Color x, Color y) {
        return Mathf::Abs(x.r - y.r) < 1e-5f && Mathf::Abs(x.g - y.g) < 1e-5f &&
               Mathf::Abs(x.b - y.b) < 1e-5f && Mathf::Abs(x.a - y.a) < 1e-5f;
    }
    // "#RGB", "#RRGGBB" or "#RRGGBBAA" (the '#' optional); none when malformed.
    static std::optional<Color> FromHtml(std::string_view text);
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Bytes compare exactly, unlike the float form.
    friend constexpr bool operator==(Color32, Color32) = default;

private:
    static uint8_t ToByte(float v) {
        // Clamping comes before the narrowing cast, which would otherwise wrap: 2.0 becomes 255,
        // and 0.2 becomes 51.
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    }
};

}  // namespace Platform
