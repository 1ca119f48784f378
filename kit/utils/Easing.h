#pragma once
// Penner's easing curves on k in 0..1, by the names the game's code uses. There is one set of
// curves in the project, the tween engine's: these forward to it, with the elastic curves at
// amplitude 1 and period 0.4 (a shift of 0.1) and the back curves at the usual overshoot.
#include "platform/tween/Ease.h"

namespace Game::Utils {

struct Easing {
private:
    template <Platform::Tweening::Ease E>
    static float Curve(float k) {
        constexpr bool elastic = E == Platform::Tweening::Ease::InElastic ||
                                 E == Platform::Tweening::Ease::OutElastic ||
                                 E == Platform::Tweening::Ease::InOutElastic;
        if constexpr (elastic) return Platform::Tweening::Evaluate(E, k, 1.0f, 0.4f);
        return Platform::Tweening::Evaluate(E, k);
    }

public:
    static float Linear(float k) { return Curve<Platform::Tweening::Ease::Linear>(k); }
    struct Quadratic {
        static float In(float k) { return Curve<Platform::Tweening::Ease::InQuad>(k); }
        static float Out(float k) { return Curve<Platform::Tweening::Ease::OutQuad>(k); }
        static float InOut(float k) { return Curve<Platform::Tweening::Ease::InOutQuad>(k); }
        static float Bezier(float k, float c) { return c * 2 * k * (1 - k) + k * k; }
    };
#define MOORVALE_EASING_CURVE(Name, Suffix)                                                       \
    struct Name {                                                                                 \
        static float In(float k) { return Curve<Platform::Tweening::Ease::In##Suffix>(k); }       \
        static float Out(float k) { return Curve<Platform::Tweening::Ease::Out##Suffix>(k); }     \
        static float InOut(float k) { return Curve<Platform::Tweening::Ease::InOut##Suffix>(k); } \
    };
    MOORVALE_EASING_CURVE(Cubic, Cubic)
    MOORVALE_EASING_CURVE(Quartic, Quart)
    MOORVALE_EASING_CURVE(Quintic, Quint)
    MOORVALE_EASING_CURVE(Sinusoidal, Sine)
    MOORVALE_EASING_CURVE(Exponential, Expo)
    MOORVALE_EASING_CURVE(Circular, Circ)
    MOORVALE_EASING_CURVE(Elastic, Elastic)
    MOORVALE_EASING_CURVE(Back, Back)
    MOORVALE_EASING_CURVE(Bounce, Bounce)
#undef MOORVALE_EASING_CURVE
};

}  // namespace Game::Utils
