#pragma once
// How a tween reads and writes the components of the value types it animates. Plain numbers and
// any struct with public float members x,y / x,y,z / x,y,z,w / r,g,b,a work without further code,
// so the engine's vectors and colours plug in as they are.
#include <cmath>
#include <concepts>
#include <type_traits>

namespace Platform::Tweening {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};
struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

template <class T>
concept HasRGBA = requires(T v) {
    v.r;
    v.g;
    v.b;
    v.a;
};
template <class T>
concept HasXYZW = !HasRGBA<T> && requires(T v) {
    v.x;
    v.y;
    v.z;
    v.w;
};
template <class T>
concept HasXYZ = !HasXYZW<T> && !HasRGBA<T> && requires(T v) {
    v.x;
    v.y;
    v.z;
};
template <class T>
concept HasXY = !HasXYZ<T> && !HasXYZW<T> && !HasRGBA<T> && requires(T v) {
    v.x;
    v.y;
};

template <class T>
struct TweenValue;

template <class T>
requires std::is_arithmetic_v<T>
struct TweenValue<T> {
    static constexpr int Dim = 1;
    static double Get(const T& v, int) { return static_cast<double>(v); }
    static void Set(T& v, int, double c) {
        if constexpr (std::is_integral_v<T>)
            v = static_cast<T>(std::llround(c));
        else
            v = static_cast<T>(c);
    }
};

template <HasXY T>
struct TweenValue<T> {
    static constexpr int Dim = 2;
    static double Get(const T& v, int i) { return i == 0 ? v.x : v.y; }
    static void Set(T& v, int i, double c) { (i == 0 ? v.x : v.y) = static_cast<decltype(v.x)>(c); }
};

template <HasXYZ T>
struct TweenValue<T> {
    static constexpr int Dim = 3;
    static double Get(const T& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
    static void Set(T& v, int i, double c) {
        (i == 0 ? v.x : i == 1 ? v.y : v.z) = static_cast<decltype(v.x)>(c);
    }
};

template <HasXYZW T>
struct TweenValue<T> {
    static constexpr int Dim = 4;
    static double Get(const T& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
    static void Set(T& v, int i, double c) {
        (i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w) = static_cast<decltype(v.x)>(c);
    }
};

template <HasRGBA T>
struct TweenValue<T> {
    static constexpr int Dim = 4;
    static double Get(const T& v, int i) { return i == 0 ? v.r : i == 1 ? v.g : i == 2 ? v.b : v.a; }
    static void Set(T& v, int i, double c) {
        (i == 0 ? v.r : i == 1 ? v.g : i == 2 ? v.b : v.a) = static_cast<decltype(v.r)>(c);
    }
};

template <class T>
concept Tweenable = requires {
    TweenValue<T>::Dim;
}
&&std::default_initializable<T>&& std::copyable<T>;

// Component-wise helpers; computed in double so integer values round once, at the end.
template <Tweenable T>
struct ValueMath {
    using V = TweenValue<T>;
    // a + (b - a) * f + offset * k: one formula for lerp, incremental loops and relative ends.
    static T Combine(const T& a, const T& b, double f, const T& offset, double k) {
        T out = a;
        for (int i = 0; i < V::Dim; ++i) {
            const double ca = V::Get(a, i);
            V::Set(out, i, ca + (V::Get(b, i) - ca) * f + V::Get(offset, i) * k);
        }
        return out;
    }
    static T Lerp(const T& a, const T& b, double f) { return Combine(a, b, f, a, 0.0); }
    static T Add(const T& a, const T& b) { return Combine(a, a, 0.0, b, 1.0); }
    static T Sub(const T& a, const T& b) { return Combine(a, a, 0.0, b, -1.0); }
    static T AddScaled(const T& a, const T& b, double k) { return Combine(a, a, 0.0, b, k); }
    static double Distance(const T& a, const T& b) {
        double sum = 0;
        for (int i = 0; i < V::Dim; ++i) {
            const double d = V::Get(b, i) - V::Get(a, i);
            sum += d * d;
        }
        return std::sqrt(sum);
    }
};

}  // namespace Platform::Tweening
