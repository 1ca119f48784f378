/*
 * Parses lists and maps from text, draws random numbers, and converts colours, times, identifiers
 * and layout values. The file-local Split and ParseWhole carry most of the parsing: one cuts the
 * text, the other accepts a piece only if all of it is a number, and the callers skip, default or
 * log what fails. The random helpers share one generator, so reseeding it affects them all.
 * Integer colours travel through hexadecimal text in both directions, so the text functions set
 * their limits.
 */
#include "kit/utils/ZoUtils.h"

#include <charconv>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>
#include <stdexcept>

#include "kit/core/Log.h"
#include "kit/utils/RectTransformExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Base64.h"
#include "platform/text/Guid.h"
#include "platform/text/MD5.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace {

// The leading plus is skipped by hand because from_chars rejects it. "12a" fails since parsing
// stops before the end, and a number too large for T fails through ec. Callers may read out only
// after true, as a failure can leave it unset.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}

// strtof follows the C locale's decimal separator, so "1.5" parses in full only where that is a
// point; InitSystemCulture sets this up.
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// Each character of separators cuts on its own; they are not matched as one sequence. "a--b" cut
// at "-" gives "a", "", "b", or just "a", "b" with dropEmpty.
std::vector<std::string> Split(const std::string& text, const std::string& separators, bool dropEmpty) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (separators.find(c) != std::string::npos) {
            if (!dropEmpty || !current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!dropEmpty || !current.empty()) parts.push_back(current);
    return parts;
}

// A bad entry is skipped without affecting the others: "1_5;2_x;1_7" stores 5 under key 1, skips
// the second entry, then overwrites the 5 with 7. The order of the && tests ensures that key and
// value are read only once both have parsed.
template <class V, class Parse>
std::map<int, V> ParseDict(const std::string& text, Parse parse) {
    std::map<int, V> result;
    if (text.empty()) return result;
    for (const auto& entry : Split(text, ";", false)) {
        const auto parts = Split(entry, "_", false);
        int key;
        V value;
        if (parts.size() == 2 && ParseWhole(parts[0], key) && parse(parts[1], value)) result[key] = value;
    }
    return result;
}

std::string Hex2(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
    return buf;
}

}  // namespace

// Created and seeded from the clock on first use. It is returned by reference so that each draw
// advances the shared state; drawing from a copy would repeat numbers.
std::mt19937& ZoUtils::Rand() {
    static std::mt19937 rand(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return rand;
}

void ZoUtils::SeedRandom(uint32_t seed) {
    Rand().seed(seed);
}

std::vector<std::string> ZoUtils::ParseStringToList(const std::string& text, char separator) {
    if (text.empty()) return {};
    return Split(text, std::string(1, separator), true);
}

// Skipped pieces leave no gap, so a result's index may differ from its place in the text: "1,x,3"
// gives 1 and 3.
std::vector<int> ZoUtils::ParseStringToListInt(const std::string& text, char separator) {
    std::vector<int> result;
    for (const auto& piece : ParseStringToList(text, separator)) {
        int v;
        if (ParseWhole(piece, v)) result.push_back(v);
    }
    return result;
}

std::vector<int64_t> ZoUtils::ParseStringToListLong(const std::string& text, char separator) {
    std::vector<int64_t> result;
    for (const auto& piece : ParseStringToList(text, separator)) {
        int64_t v;
        if (ParseWhole(piece, v)) result.push_back(v);
    }
    return result;
}

std::map<int, int> ZoUtils::ParseStringToDicInt(const std::string& text) {
    return ParseDict<int>(text, [](const std::string& s, int& v) { return ParseWhole(s, v); });
}

std::map<int, float> ZoUtils::ParseStringToDicInt_Float(const std::string& text) {
    return ParseDict<float>(text, ParseFloat);
}

// Keys count from 0, and empty pieces keep their number: "a||b" gives "a" at 0, "" at 1 and "b" at
// 2.
std::map<int, std::string> ZoUtils::ParseRewardPerTurn(const std::string& text) {
    std::map<int, std::string> result;
    if (text.empty()) return result;
    const auto parts = Split(text, "|", false);
    for (size_t i = 0; i < parts.size(); ++i) result[static_cast<int>(i)] = parts[i];
    return result;
}

int ZoUtils::RandomInt(int max) {
    return RandomInt(0, max);
}

int ZoUtils::RandomInt(int min, int max) {
    // max is exclusive, so 3 and 5 give 3 or 4. An empty or reversed range must return here,
    // because the distribution requires its lower bound not to exceed its upper one.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Rand());
}

int ZoUtils::GetRandomFormDistance(int min, int max) {
    return min < max ? RandomInt(min, max) : min;
}

// "3-7" yields 3 to 6, as the upper number is exclusive. Pieces after the second are ignored, and
// text without two leading numbers is logged and gives 0.
int ZoUtils::GetRandomFormDistance(const std::string& text, const std::string& separators) {
    const auto parts = Split(text, separators, true);
    int a, b;
    if (parts.size() < 2 || !ParseWhole(parts[0], a) || !ParseWhole(parts[1], b)) {
        Game::Log::Error("GetRandomFormDistance Error:" + std::string("input is not two numbers: ") + text);
        return 0;
    }
    return GetRandomFormDistance(a, b);
}

// A seven-character text loses its first character, whatever it is, so "#FF8000" and "FF8000" both
// give 255, 128, 0 before scaling to 0..1. Bad text gives opaque white, ignoring alpha.
Platform::Color ZoUtils::HexToColor(const std::string& text, uint8_t alpha) {
    const std::string hex = text.size() == 7 ? text.substr(1) : text;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const std::string part = hex.size() >= static_cast<size_t>(2 * i + 2) ? hex.substr(2 * i, 2) : "";
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), rgb[i], 16);
        // from_chars stops quietly at the first non-hex character, so "1G" would pass as 1 without
        // the check on ptr.
        if (part.size() != 2 || ec != std::errc() || ptr != part.data() + 2) {
            Game::Log::Error("HexToColor: not a colour");
            Game::Log::Error(text);
            return {1, 1, 1, 1};
        }
    }
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, alpha / 255.0f};
}

std::string ZoUtils::ColorToHex(Platform::Color32 color) {
    return "#" + Hex2(color.r) + Hex2(color.g) + Hex2(color.b);
}

// Unlike HexToColor, this reads the whole text as one number and throws if it is empty, has a
// stray character or exceeds int. "#0000FF" gives 255.
int ZoUtils::HexToInt(const std::string& text) {
    const std::string hex = text.size() == 7 ? text.substr(1) : text;
    int value = 0;
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (hex.empty() || ec != std::errc() || ptr != hex.data() + hex.size())
        throw std::invalid_argument("not a hexadecimal number: " + text);
    return value;
}

std::string ZoUtils::CreatLongUID() {
    return Platform::Guid::NewGuid();
}

std::string ZoUtils::CreatShortUID() {
    const std::string hex = Platform::Guid::RandomHex(16);
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    // Base64 turns 16 bytes into 22 characters plus two of padding, so the cut to 22 drops only
    // the padding. Replacing "/" and "+" leaves characters that need no escaping in URLs.
    std::string text = Platform::Base64::Encode(bytes);
    for (char& c : text) {
        if (c == '/')
            c = '_';
        else if (c == '+')
            c = '-';
    }
    return text.substr(0, 22);
}

std::string ZoUtils::MD5Sum(const std::string& text) {
    return Platform::MD5::Hex(text);
}

// For 3725 seconds, format 0 gives "01:02:05" and format 1 gives "1h 2m 5s " with a trailing
// space. Format 0 omits hours below 3600; format 1 omits each zero unit, so 0 seconds gives an
// empty text. Other formats also give an empty text.
std::string ZoUtils::SecondsToHMS(int total, int format) {
    const int h = total / 3600, r = total % 3600, m = r / 60, s = r % 60;
    char buf[32];
    if (format == 0) {
        std::string out;
        if (total >= 3600) std::snprintf(buf, sizeof buf, "%02d:", h), out += buf;
        std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
        return out + buf;
    }
    if (format == 1) {
        std::string out;
        if (total >= 3600) out += std::to_string(h) + "h ";
        if (r >= 60) out += std::to_string(m) + "m ";
        if (s >= 1) out += std::to_string(s) + "s ";
        return out;
    }
    return {};
}

// Without a format, 1505 minutes gives "1d 1h 5m "; minutes appear even when zero. With one, {0},
// {1} and {2} stand for days, hours and minutes.
std::string ZoUtils::MinutesToDHM(int total, const std::string* format) {
    const int d = total / 1440, r = total % 1440, h = r / 60, m = r % 60;
    if (format) {
        std::string out = *format;
        const std::string args[] = {std::to_string(d), std::to_string(h), std::to_string(m)};
        for (int i = 0; i < 3; ++i) {
            const std::string token = "{" + std::to_string(i) + "}";
            // This loop ends because the inserted numbers contain no braces and so cannot form the
            // token again.
            for (size_t at; (at = out.find(token)) != std::string::npos;)
                out.replace(at, token.size(), args[i]);
        }
        return out;
    }
    std::string out;
    if (total >= 1440) out += std::to_string(d) + "d ";
    if (r >= 60) out += std::to_string(h) + "h ";
    return out + std::to_string(m) + "m ";
}

std::string ZoUtils::CropString(const std::string& text, int length) {
    if (text.empty()) return {};
    // Cuts only when the result, dots included, is shorter than the text. Ten characters with
    // length 6 become nine; with length 7 they stay whole.
    if (length >= 0 && length < static_cast<int>(text.size()) - 3) return text.substr(0, length) + "...";
    return text;
}

std::string ZoUtils::ReverseString(const std::string& text) {
    return {text.rbegin(), text.rend()};
}

// Counts the edges that a horizontal ray from the point towards larger x crosses; an odd count
// means inside. j trails i by one and starts at the last vertex, which closes the polygon. An
// empty polygon never enters the loop.
bool ZoUtils::PolyContainsPoint(const std::vector<Platform::Vector2>& polygon, Platform::Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto& a = polygon[i];
        const auto& b = polygon[j];
        // Each edge includes its lower y and excludes its upper one, so a ray through a vertex
        // where two edges continue upwards counts it once. Horizontal edges never match, which
        // keeps the division below from dividing by zero.
        if ((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x <= x) inside = !inside;
        }
    }
    return inside;
}

Platform::Vector3 ZoUtils::GetVectorFromAngle(float degrees) {
    const float rad = degrees * 3.14159265358979f / 180.0f;
    return {std::cos(rad), std::sin(rad), 0.0f};
}

// The comparison is strict, so a diff of 0 gives false even for equal values.
bool ZoUtils::IsEqualFloat(float a, float b, float diff) {
    return std::fabs(a - b) < diff;
}

// Only 0 to 0xFFFFFF fit the six digits. A larger or negative value prints more, so HexToColor
// keeps the "#", fails to parse it and returns white.
Platform::Color ZoUtils::IntToColor(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(value));
    Game::Log::Error(buf);
    return HexToColor(buf, 255);
}

int ZoUtils::ColorToInt(Platform::Color color) {
    // Halves round to even, as the colour's byte form is defined.
    auto byte = [](float v) {
        // Clamping comes before the cast because converting an out-of-range float to uint8_t is
        // undefined. Alpha is converted too, but ColorToHex leaves it out.
        const float clamped = v < 0 ? 0.0f : (v > 1 ? 1.0f : v);
        return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
    };
    return HexToInt(
        ColorToHex(Platform::Color32(byte(color.r), byte(color.g), byte(color.b), byte(color.a))));
}

Platform::Vector2 ZoUtils::GetPivot(const Platform::Bounds& bounds) {
    // A flat box has no pivot to speak of along that axis: its centre.
    const float x = bounds.extents.x != 0 ? 0.5f - bounds.center.x / bounds.extents.x * 0.5f : 0.5f;
    const float y = bounds.extents.y != 0 ? 0.5f - bounds.center.y / bounds.extents.y * 0.5f : 0.5f;
    return {x, y};
}

Platform::Vector2 ZoUtils::GetPivot(const Platform::UI::Sprite* sprite) {
    if (!sprite) return {0.5f, 0.5f};
    // UI sprites are drawn around their centre.
    const Platform::Vector2 size = sprite->size() * (1.0f / sprite->pixelsPerUnit());
    return GetPivot(Platform::Bounds({0, 0, 0}, {size.x, size.y, 0}));
}

void ZoUtils::FitImageSprite(Platform::UI::Image* image, float maxWidth, float maxHeight) {
    if (!image) return;
    auto* rt = dynamic_cast<Platform::UI::RectTransform*>(image->transform());
    const auto& sprite = image->sprite();
    // The native size is kept only if the box is strictly larger on both axes. Otherwise the image
    // takes the box's exact size, without preserving proportions: a 100x50 sprite in an 80x80 box
    // becomes 80x80.
    if (sprite && maxWidth > sprite->size().x && maxHeight > sprite->size().y) {
        image->SetNativeSize();
        return;
    }
    RectTransformExtensions::SetSize(rt, {maxWidth, maxHeight});
}

void ZoUtils::ResizeSpriteRendererToScreen(Platform::SpriteRenderer* renderer, const Platform::Camera* camera,
                                           int fitToScreenWidth, int fitToScreenHeight) {
    if (!renderer || !camera) return;
    Platform::Transform* t = renderer->transform();
    // Resetting first keeps an earlier fit from lingering on an axis that is skipped below.
    t->SetLocalScale({1, 1, 1});
    const Platform::Vector2 extent = renderer->size() * 0.5f;
    const float screenH = static_cast<float>(Platform::Screen::height());
    const float worldHeight = 2.0f * camera->orthographicSize();
    const float worldWidth =
        screenH > 0 ? worldHeight / screenH * static_cast<float>(Platform::Screen::width()) : 0.0f;
    // The argument divides the screen: 1 fills its width, 2 half of it, and 0 leaves this axis at
    // scale 1. The current y scale is read back so that only x and z change.
    if (fitToScreenWidth != 0 && extent.x > 0) {
        const float sx = worldWidth / (2.0f * extent.x) / static_cast<float>(fitToScreenWidth);
        t->SetLocalScale({sx, t->localScale().y, 0});
    }
    if (fitToScreenHeight != 0 && extent.y > 0) {
        const float sy = worldHeight / (2.0f * extent.y) / static_cast<float>(fitToScreenHeight);
        t->SetLocalScale({t->localScale().x, sy, 0});
    }
}

bool ZoUtils::IsLowPerformanceDevice() {
    return Platform::SystemInfo::systemMemorySize() < 1500;
}

// Without a dot the whole version is tried, so "42" gives 42. A suffix as in "1.4.27b" makes the
// parse fail and gives 0.
int ZoUtils::GetBuildNumber() {
    const std::string version = Platform::Application::version();
    const size_t dot = version.find_last_of('.');
    int build = 0;
    return ParseWhole(dot == std::string::npos ? version : version.substr(dot + 1), build) ? build : 0;
}

// Run this before parsing or joining numbers: strtof reads the C locale, while string streams take
// the global C++ locale when constructed. An exception is swallowed, leaving whatever locale
// settings are then in force.
void ZoUtils::InitSystemCulture() {
    try {
        std::setlocale(LC_NUMERIC, "C");
        std::locale::global(std::locale::classic());
    } catch (...) {
    }
}

// Only logs the outcome; a false expression neither stops nor throws. A null context is allowed:
// both casts give null, the label stays "ASSERT" and no object name is appended.
void ZoUtils::Assert(bool expression, const std::string& label, const Platform::Object* context) {
    std::string who = "ASSERT";
    if (const auto* c = dynamic_cast<const Platform::Component*>(context)) {
        const std::string type = c->TypeName();
        if (!type.empty()) who = type;
    } else if (dynamic_cast<const Platform::GameObject*>(context)) {
        who = "GameObject";
    }
    std::string message = "<b><color=#0080ff>[" + who + "]</color></b> <i><color=#ffff00>" + label +
                          "</color></i>: <b><color=" + (expression ? "#00ff00" : "#ff5655") + ">" +
                          (expression ? "OK" : "FAILED") + "</color></b>";
    if (context) message += " (" + context->name() + ")";
    Game::Log::Info(message);
}
