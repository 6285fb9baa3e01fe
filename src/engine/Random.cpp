#include "engine/Random.h"

namespace fm {

uint64_t Random::seed_ = 1;

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(seed_);
    return engine;
}

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    Engine().seed(seed);
}

uint64_t Random::CurrentSeed() { return seed_; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased for spans that do not divide 2^64.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t bits;
    do bits = Engine()(); while (bits >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
}

float Random::Value() {
    // 24 random bits give every float in [0, 1) with an even spacing.
    return static_cast<float>(Engine()() >> 40) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float t = static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace fm
