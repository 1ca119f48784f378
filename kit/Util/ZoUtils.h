#pragma once
// The kit's general helpers: list and map text parsing and joining, random numbers, sorting,
// colours, identifiers and hashing, time texts and a little geometry.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

class ZoUtils {
public:
    // Pieces between separators, in order, empty pieces dropped.
    static std::vector<std::string> ParseStringToList(const std::string& text, char separator);
    // The same, keeping only the pieces that are whole 32-bit (64-bit) numbers.
    static std::vector<int> ParseStringToListInt(const std::string& text, char separator);
    static std::vector<int64_t> ParseStringToListLong(const std::string& text, char separator);
    // "k_v;k_v": entries with exactly two numeric parts; a later key replaces an earlier one.
    static std::map<int, int> ParseStringToDicInt(const std::string& text);
    static std::map<int, float> ParseStringToDicInt_Float(const std::string& text);
    // Index of each "|"-separated piece, empty pieces included.
    static std::map<int, std::string> ParseRewardPerTurn(const std::string& text);

    template <class T>
    static std::string ParseListToString(const std::vector<T>& list, char separator) {
        std::ostringstream out;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out << separator;
            out << list[i];
        }
        return out.str();
    }

    static int RandomInt(int max);
    static int RandomInt(int min, int max);
    static int GetRandomFormDistance(int min, int max);
    static int GetRandomFormDistance(const std::string& text, const std::string& separators = "-");

    template <class T>
    using BubbleSortCompare = std::function<bool(const T& a, const T& b)>;
    template <class T>
    static void BubbleSort(std::vector<T>& list, const BubbleSortCompare<T>& compare) {
        for (size_t p = list.size(); p-- > 1;)
            for (size_t q = 0; q < p; ++q)
                if (compare(list[p], list[q])) std::swap(list[p], list[q]);
    }
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1;) {
            const size_t k = static_cast<size_t>(RandomInt(static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    static Platform::Color HexToColor(const std::string& text, uint8_t alpha);
    static std::string ColorToHex(Platform::Color32 color);
    static int HexToInt(const std::string& text);  // throws on a bad text

    static std::string CreatLongUID();
    static std::string GenerateUid() { return CreatLongUID(); }
    static std::string CreatShortUID();
    static std::string MD5Sum(const std::string& text);

    static std::string SecondsToHMS(int totalSeconds, int format);
    static std::string MinutesToDHM(int totalMinutes, const std::string* format = nullptr);
    static std::string CropString(const std::string& text, int length);
    static std::string ReverseString(const std::string& text);

    static bool PolyContainsPoint(const std::vector<Platform::Vector2>& polygon, Platform::Vector2 point);
    static bool IsInLayerMask(int layer, int layerMask) { return (layerMask & (1 << layer)) != 0; }
    static Platform::Vector3 GetVectorFromAngle(float degrees);
    static bool IsEqualFloat(float a, float b, float diff);

    // Seeds the shared generator (tests).
    static void SeedRandom(uint32_t seed);

private:
    static std::mt19937& Rand();
};
