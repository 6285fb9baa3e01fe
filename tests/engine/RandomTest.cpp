/*
 * Checks the random generator two ways: reseeding must replay an identical mix of draws, and
 * ranges must keep to their bounds. Both tests seed first because all draws advance one shared
 * state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"

namespace fm {
namespace {

TEST(Random, TheSameSeedReplaysTheSameDraws) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Random::Value() : static_cast<float>(Random::Range(0, 100)));
        return out;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random::Seed(7);
    struct Case { int lo, hi; };
    for (Case c : {Case{0, 1}, Case{8, 11}, Case{-5, 5}, Case{0, 100}}) {
        // One flag per possible value: [-5, 5) gives 10 flags, and a draw of -5 sets index 0. With
        // 2000 draws over at most 100 values a gap by chance is very unlikely, and the fixed seed
        // makes the outcome repeatable.
        std::vector<bool> seen(c.hi - c.lo, false);
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen[v - c.lo] = true;
        }
        for (bool s : seen) EXPECT_TRUE(s) << "every value of [" << c.lo << ", " << c.hi << ") is drawn";
    }
    EXPECT_EQ(Random::Range(3, 3), 3);  // an empty range yields its start
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

}  // namespace
}  // namespace fm
