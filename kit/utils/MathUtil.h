#pragma once
// Number formatting and small math shared by the game. Vector and colour helpers take any type with
// x/y/z (r/g/b/a) members, so they serve the engine's types without depending on them.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Utilities {

class MathUtil {
public:
    // Short cash text: 999, 1.5k, 25.0k, 123k, 8m, 1b.
    static std::string NiceCash(int value);

    static void SetSecPerYear(float seconds) { secPerYear = seconds; }
    static float YearsToSec(float years) { return years * secPerYear; }
    static float SecToYears(float seconds) { return seconds / secPerYear; }
    static float SecToMos(float seconds) { return seconds / secPerYear * 12; }

    static std::string FloatToString(double value, int decimals);
    static int64_t IntToLong(int value) { return value; }
    static int HoursToSeconds(int hours) { return hours * 3600; }
    // "1d 2h 3m 4s", or "2h 3m 4s" under a day.
    static std::string SecondsToHours(int64_t seconds);
    // "2min5s", "2min", "5s".
    static std::string SecondsToMinutes(int64_t seconds);

    static int Seed() { return _seed; }
    // Re-seeds this class's generator and the shared game random source.
    static void InitSeed(int seed);
    static std::mt19937& SystemRandom() { return _random; }
    // The random source Random/RandomBool/GetRandom draw from.
    static std::mt19937& EngineRandom();

    template <class V>
    static float GetAngle(const V& a, const V& b) {
        if constexpr (requires { a.z; })
            return static_cast<float>(std::atan2(a.z - b.z, a.x - b.x) * 57.2958);
        else
            return static_cast<float>(std::atan2(a.y - b.y, a.x - b.x) * 57.2958);
    }

    static int64_t Lerp(double a, double b, float t);
    static int Sign(double v) { return v < 0 ? -1 : 1; }

    static int RandomSystem(int min, int max);
    static float RandomSystem(float min, float max);
    static int Random(int min, int max);
    static float Random(float min, float max);
    static bool RandomBool();
    static int RandomSign() { return RandomBool() ? 1 : -1; }

    static std::string IntToHex(int value);
    // Unsigned 32-bit hexadecimal; 0 for text that is not hexadecimal.
    static uint32_t HexToInt(std::string_view text);

    template <class V>
    static V AddRotateAround(const V& centre, const V& point, float angleDegrees) {
        const double dx = point.x - centre.x, dy = point.y - centre.y;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double angle = std::atan2(dy, dx) + angleDegrees * 3.14159265358979323846 / 180.0;
        V out = point;
        out.x = static_cast<decltype(out.x)>(centre.x + r * std::cos(angle));
        out.y = static_cast<decltype(out.y)>(centre.y + r * std::sin(angle));
        return out;
    }

    template <class C>
    static C IntToColor(uint32_t value) {
        C c{};
        c.a = ((value >> 24) & 0xFF) / 255.0f;
        c.r = ((value >> 16) & 0xFF) / 255.0f;
        c.g = ((value >> 8) & 0xFF) / 255.0f;
        c.b = (value & 0xFF) / 255.0f;
        return c;
    }
    template <class C>
    static uint32_t ColorToInt(const C& c) {
        auto ch = [](float v) { return static_cast<uint32_t>(static_cast<int>(v * 255)) & 0xFF; };
        return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
    }

    template <class V>
    static V PowVector3(V v, float p) {
        v.x = std::pow(v.x, p), v.y = std::pow(v.y, p), v.z = std::pow(v.z, p);
        return v;
    }
    template <class V>
    static V SqrtVector3(V v) {
        v.x = std::sqrt(v.x), v.y = std::sqrt(v.y), v.z = std::sqrt(v.z);
        return v;
    }
    template <class V>
    static V AbsVector3(V v) {
        v.x = std::abs(v.x), v.y = std::abs(v.y), v.z = std::abs(v.z);
        return v;
    }

    static float ConvertWithClamp(float value, float fromMin, float fromMax, float toMin, float toMax) {
        return (value - fromMin) * (toMax - toMin) / (fromMax - fromMin) + toMin;
    }

private:
    static inline float secPerYear = 0;
    static inline int _seed = 0;
    static inline std::mt19937 _random{std::random_device{}()};
};

}  // namespace Utilities
