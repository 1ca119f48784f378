#pragma once
// Penner's easing curves on k in 0..1.
namespace Game::Utils {

struct Easing {
    static float Linear(float k) { return k; }
    struct Quadratic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Bezier(float k, float c);
    };
#define MOORVALE_EASING_CURVE(Name)  \
    struct Name {                    \
        static float In(float k);    \
        static float Out(float k);   \
        static float InOut(float k); \
    };
    MOORVALE_EASING_CURVE(Cubic)
    MOORVALE_EASING_CURVE(Quartic)
    MOORVALE_EASING_CURVE(Quintic)
    MOORVALE_EASING_CURVE(Sinusoidal)
    MOORVALE_EASING_CURVE(Exponential)
    MOORVALE_EASING_CURVE(Circular)
    MOORVALE_EASING_CURVE(Elastic)
    MOORVALE_EASING_CURVE(Back)
    MOORVALE_EASING_CURVE(Bounce)
#undef MOORVALE_EASING_CURVE
};

}  // namespace Game::Utils
