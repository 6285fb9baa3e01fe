#pragma once
// The one random generator of the game. Every draw goes through it so that a seed and the input log
// replay a game exactly. The mappings from raw bits to ranges are our own (not the standard library's
// distributions) so that they are the same on every platform.
#include <cstdint>
#include <random>

namespace fm {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1).
    static float Value();

private:
    static std::mt19937_64& Engine();
    static uint64_t seed_;
};

}  // namespace fm
