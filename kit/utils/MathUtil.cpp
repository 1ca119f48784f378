/*
 * Turns numbers into short display text and draws random values for the game. The text functions
 * with decimals share Fixed, so they round alike. Random draws come from two separate generators:
 * the RandomSystem overloads use the class's own, while Random and RandomBool use the one behind
 * EngineRandom. Both start from a random device, and InitSeed puts both on a known sequence.
 */
#include "kit/utils/MathUtil.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace Utilities {

namespace {

// Fixed-point text rounding halves away from zero, the way the game's number formats do.
std::string Fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounds before printing because printf settles an exact tie on the even digit: 2.5 at zero
    // decimals would print 2, while std::round gives 3.
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    return buf;
}

}  // namespace

std::string MathUtil::NiceCash(int value) {
    static const char* const kSuffixes[] = {"", "k", "m", "b"};
    // Widened to 64 bits first, since the smallest int has no positive counterpart in 32 bits.
    const int64_t magnitudeValue = std::llabs(static_cast<int64_t>(value));
    int m = 0;
    // A third of the base-10 logarithm is the number of whole thousands groups: 1500 gives 3.18 /
    // 3, so m is 1, d is 1.5 and the text is 1.5k. Zero is kept out because its logarithm is minus
    // infinity.
    if (value != 0) m = static_cast<int>(std::floor(std::log10(static_cast<float>(magnitudeValue)) / 3.0f));
    if (m < 0) m = 0;
    if (m > 3) m = 3;
    const float d = static_cast<float>(value) / std::pow(10.0f, static_cast<float>(3 * m));
    const int digits = static_cast<int>(std::to_string(magnitudeValue).size());
    std::string text;
    if (digits <= 3)
        text = std::to_string(value);  // m is 0 here, so d is the value itself
    else if (digits <= 5)
        text = Fixed(d, 1);
    else
        text = Fixed(d, 0);
    return text + kSuffixes[m];
}

std::string MathUtil::FloatToString(double value, int decimals) {
    return Fixed(value, decimals < 0 ? 0 : decimals);
}

std::string MathUtil::SecondsToHours(int64_t seconds) {
    const int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60,
                  secs = seconds % 60;
    char buf[96];
    if (days != 0)
        std::snprintf(buf, sizeof buf, "%lldd %lldh %lldm %llds", static_cast<long long>(days),
                      static_cast<long long>(hours), static_cast<long long>(minutes),
                      static_cast<long long>(secs));
    else
        std::snprintf(buf, sizeof buf, "%lldh %lldm %llds", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(secs));
    return buf;
}

std::string MathUtil::SecondsToMinutes(int64_t seconds) {
    // Minutes are counted within the hour, so 3725 gives 2min5s, the same as 125. Zero seconds
    // prints 0min.
    const int64_t m = seconds % 3600 / 60, s = seconds % 60;
    if (m != 0 && s != 0) return std::to_string(m) + "min" + std::to_string(s) + "s";
    if (s == 0) return std::to_string(m) + "min";
    return std::to_string(s) + "s";
}

void MathUtil::InitSeed(int seed) {
    _seed = seed;
    // Both generators get the same seed, so equal draws from them run in parallel until their use
    // differs.
    _random.seed(static_cast<std::mt19937::result_type>(seed));
    EngineRandom().seed(static_cast<std::mt19937::result_type>(seed));
}

std::mt19937& MathUtil::EngineRandom() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

int64_t MathUtil::Lerp(double a, double b, float t) {
    const double k = t < 0 ? 0 : (t > 1 ? 1 : t);
    // The cast drops the fraction towards zero: from 0 to 10 at 0.25 gives 2. With t clamped, the
    // result stays between a and b.
    return static_cast<int64_t>(a + (b - a) * k);
}

int MathUtil::RandomSystem(int min, int max) {
    // The distribution requires min <= max; reversed bounds return min without using up a draw.
    // Both ends can come up.
    if (max < min) return min;
    return std::uniform_int_distribution<int>(min, max)(_random);
}

float MathUtil::RandomSystem(float min, float max) {
    // The raw draw never reaches 1, so the range is stretched by 0.0001 to let max come up; a
    // result can therefore lie slightly above max.
    return static_cast<float>(min +
                              (max + 0.0001 - min) * std::uniform_real_distribution<double>(0, 1)(_random));
}

int MathUtil::Random(int min, int max) {
    if (max < min) return min;
    return std::uniform_int_distribution<int>(min, max)(EngineRandom());
}

float MathUtil::Random(float min, float max) {
    return static_cast<float>(min + (max + 0.0001 - min) *
                                        std::uniform_real_distribution<double>(0, 1)(EngineRandom()));
}

bool MathUtil::RandomBool() {
    return std::uniform_real_distribution<double>(0, 1)(EngineRandom()) > 0.5;
}

std::string MathUtil::IntToHex(int value) {
    char buf[16];
    // Negative values print as their 32-bit two's complement, so -1 gives FFFFFFFF. There is no
    // zero padding.
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(value));
    return buf;
}

uint32_t MathUtil::HexToInt(std::string_view text) {
    uint32_t out = 0;
    // from_chars does not accept a 0x prefix itself.
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    // The end check rejects partly valid text such as 12G, and more than 32 bits fails as out of
    // range. A result of 0 can also mean the text really was zero.
    if (ec != std::errc() || ptr != text.data() + text.size()) return 0;
    return out;
}

}  // namespace Utilities
