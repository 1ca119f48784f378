/*
 * Templates for emptiness tests, random picks and tails of standard-style collections. Pointer
 * overloads handle a missing collection and reference overloads one that must exist. Results are
 * copies, so they stay valid after the source changes.
 */
#pragma once
// Collection helpers.
#include <cstddef>
#include <deque>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

#include "kit/utils/MathUtil.h"

namespace Game::Utilities {

class ExtensionMethods {
public:
    template <class C>
    static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || std::empty(*collection);
    }
    template <class C>
    static bool IsNullOrEmpty(const C& collection) {
        return std::empty(collection);
    }

    // A uniformly chosen element; the element type's default for an empty collection.
    template <class C, class R>
    static auto GetRandom(const C& collection, R& random) {
        using T = std::decay_t<decltype(*std::begin(collection))>;
        const auto n = static_cast<std::ptrdiff_t>(std::size(collection));
        // Must come before the distribution, whose upper bound would otherwise be -1, below its
        // lower bound.
        if (n == 0) return T{};
        std::uniform_int_distribution<std::ptrdiff_t> pick(0, n - 1);
        return T(*std::next(std::begin(collection), pick(random)));
    }
    template <class C>
    static auto GetRandom(const C& collection) {
        // Draws from MathUtil's engine, so each pick advances that generator; pass your own for an
        // independent sequence.
        return GetRandom(collection, ::Utilities::MathUtil::EngineRandom());
    }

    // The last count elements, in order. A missing source is an argument error "source".
    template <class C>
    static auto TakeLast(const C* source, int count) {
        if (source == nullptr) throw std::invalid_argument("source");
        using T = std::decay_t<decltype(*std::begin(*source))>;
        // A sliding window that holds at most count elements between steps: with count 2, the
        // source 1, 2, 3 leaves 2, 3. A count of zero or less drops each element at once and
        // returns an empty vector.
        std::deque<T> queue;
        for (const auto& item : *source) {
            queue.push_back(item);
            if (static_cast<int>(queue.size()) > count) queue.pop_front();
        }
        return std::vector<T>(queue.begin(), queue.end());
    }
    template <class C>
    static auto TakeLast(const C& source, int count) {
        return TakeLast(&source, count);
    }
};

}  // namespace Game::Utilities
