#include "engine/core/Random.hpp"

#include "engine/core/Maths.hpp"

#include <cmath>
#include <random>

namespace engine {

namespace {

std::mt19937& Source() {
    static std::mt19937 source(1u);
    return source;
}

// Unbiased draw in [0, bound) for bound >= 1 (rejection of the uneven top of the 32-bit range).
std::uint32_t Below(std::uint32_t bound) {
    std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound; // 2^32 mod bound
    for (;;) {
        std::uint32_t draw = Random::Next();
        if (draw >= limit) return draw % bound;
    }
}

} // namespace

void Random::Seed(std::uint32_t seed) {
    Source().seed(seed);
}

std::uint32_t Random::Next() {
    return static_cast<std::uint32_t>(Source()());
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a); // fits: at most 2^32 - 1
    return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
}

float Random::Value() {
    // 2^24 + 1 evenly spaced values from 0 to 1 inclusive: every one exact in float.
    constexpr std::uint32_t steps = 1u << 24;
    return static_cast<float>(Below(steps + 1)) / static_cast<float>(steps);
}

float Random::Range(float a, float b) {
    // std::lerp returns exactly a at 0 and exactly b at 1, so both ends are reachable.
    return std::lerp(a, b, Value());
}

Vec2 Random::InsideUnitCircle() {
    // Square root of the radius keeps the density even over the area; always two draws per point.
    float radius = std::sqrt(Value());
    float angle = Value() * 2.0f * Mathf::Pi;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::size_t Random::Index(std::size_t count) {
    if (count == 0) throw std::out_of_range("Random::Index: no elements to choose from");
    if (count > 0xffffffffu) {
        std::uint64_t wide = (static_cast<std::uint64_t>(Next()) << 32) | Next();
        return static_cast<std::size_t>(wide % count);
    }
    return Below(static_cast<std::uint32_t>(count));
}

} // namespace engine
