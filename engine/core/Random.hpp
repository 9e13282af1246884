#pragma once
// The one seeded random source the whole program draws from. It is a std::mt19937 (32-bit Mersenne
// Twister, fully specified by the standard) with the mapping to ranges done here rather than by the
// library's distributions, so a seed gives the same sequence on every build and platform.
// Main thread only. Before any Seed call the source is seeded with 1, as headless runs are.
#include "engine/core/Vector.hpp"

#include <cstddef>
#include <cstdint>
#include <ranges>
#include <stdexcept>

namespace engine {

class Random {
public:
    Random() = delete;

    /// Restarts the sequence from this seed.
    static void Seed(std::uint32_t seed);
    /// Integer in [a, b), every value equally likely; a when b <= a.
    static int Range(int a, int b);
    /// Float in the closed range [a, b] (both ends can come out); the ends may be in either order.
    static float Range(float a, float b);
    /// Float in the closed range [0, 1].
    static float Value();
    /// A point in or on the unit circle, uniform over its area.
    static Vec2 InsideUnitCircle();
    /// Index in [0, count); throws std::out_of_range when count is 0.
    static std::size_t Index(std::size_t count);
    /// One element of a non-empty container or span (by reference), every element equally likely;
    /// throws std::out_of_range if it is empty. Temporaries that own their elements are refused.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R> && std::ranges::borrowed_range<R>
    static std::ranges::range_reference_t<R> Element(R&& items) {
        auto index = static_cast<std::ranges::range_difference_t<R>>(Index(std::ranges::size(items)));
        return std::ranges::begin(items)[index];
    }
    /// Next raw 32-bit draw of the source.
    static std::uint32_t Next();
};

} // namespace engine
