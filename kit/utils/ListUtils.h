#pragma once
#include <algorithm>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "kit/utils/MathUtil.h"

namespace Game::Utilities {

class ListUtils {
public:
    // In place, from a generator made afresh from MathUtil's seed: equal seeds and lengths give the same
    // permutation every time.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 random(static_cast<std::mt19937::result_type>(::Utilities::MathUtil::Seed()));
        for (std::size_t n = list.size(); n > 1; --n) {
            const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
            std::swap(list[k], list[n - 1]);
        }
    }
};

class ArrayUtils {
public:
    template <class T>
    static void Add(std::vector<T>& array, T item) {
        array.push_back(std::move(item));
    }
    // Grows the array by count, writing the first count values after the old elements.
    template <class T, class V>
    static void AddRange(std::vector<T>& array, int count, const V& values) {
        if (count <= 0) return;
        auto it = std::begin(values);
        for (int i = 0; i < count; ++i) array.push_back(it != std::end(values) ? T(*it++) : T{});
    }
    template <class T>
    static void Remove(std::vector<T>& array, const T& item) {
        auto it = std::find(array.begin(), array.end(), item);
        if (it != array.end()) array.erase(it);
    }
    // Out-of-range indexes leave the array as it is.
    template <class T>
    static void RemoveAt(std::vector<T>& array, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= array.size()) return;
        array.erase(array.begin() + index);
    }
};

}  // namespace Game::Utilities
