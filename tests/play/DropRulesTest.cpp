// What a drop is and does is decided in one place: the roles in either order, whether it is allowed, and
// the rule its release runs.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "game/bodies/BombBall.h"
#include "game/control/MergeRules.h"

namespace fm::test {
namespace {

using Drops = PlayTest;

TEST_F(Drops, TheRolesOfADropAreTheSameInEitherOrder) {
    StartEndless();
    Ball* duck = Make("Duck_2-1", {-2, 0});
    Ball* ring = Make("Ring_2", {2, 0});
    Ball* otherRing = Make("Ring_2", {0, 3});
    GameObject* o = app->GetScene().CreateObject("Bomb", game->BallContainer());
    auto* bomb = o->AddBehaviour<BombBall>();
    bomb->ballType = Ball::BallType::Bomb;
    for (auto [a, b] : {std::pair{ring, duck}, std::pair{duck, ring}}) {
        auto roles = fm::MergeRules::RolesOf(a, b);
        EXPECT_EQ(roles.ring, ring);
        EXPECT_EQ(roles.duck, duck);
        EXPECT_EQ(roles.bomb, nullptr);
    }
    auto bombRoles = fm::MergeRules::RolesOf(bomb, ring);
    EXPECT_EQ(bombRoles.ring, ring);
    EXPECT_EQ(bombRoles.bomb, bomb);
    auto rings = fm::MergeRules::RolesOf(ring, otherRing);  // two rings: the held one is "the ring"
    EXPECT_EQ(rings.ring, ring);
    EXPECT_EQ(rings.other, otherRing);
}

TEST_F(Drops, AnAllowedDropRunsTheRuleOfItsKinds) {
    StartEndless();
    Ball* duck = Make("Duck_2-1", {-2, 0});
    Ball* small = Make("Ring_1", {2, 0});
    Ball* ring = Make("Ring_2", {0, 3});
    EXPECT_FALSE(fm::MergeRules::IsAllowed(small, duck));  // levels differ
    EXPECT_TRUE(fm::MergeRules::IsAllowed(ring, duck));
    fm::MergeRules::Release(ring, duck);
    EXPECT_EQ(game->Score(), 2);
    EXPECT_EQ(registry->DuckCount(), 0);
    EXPECT_EQ(registry->RingCount(), 1);
}

}  // namespace
}  // namespace fm::test
