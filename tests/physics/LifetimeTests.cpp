#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace fm::test {
namespace {

class LifetimeTest : public PhysicsTest {};

TEST_F(LifetimeTest, AColliderAddedBeforeItsRigidbodyMovesOntoIt) {
    GameObject* o = GetScene().CreateObject("late body");
    auto* c = o->AddBehaviour<CircleCollider2D>();
    auto* rb = o->AddBehaviour<Rigidbody2D>();
    rb->SetVelocity({1, 0});

    Frames(60);

    EXPECT_EQ(c->AttachedRigidbody(), rb);
    EXPECT_NEAR(o->WorldPosition().x, 1, 1e-3);
    EXPECT_EQ(World().OverlapPoint({1, 0}, "Ball"), c);
    EXPECT_EQ(World().OverlapPoint({0, 0}, "Ball"), nullptr);  // no static leftover where it started
}

TEST_F(LifetimeTest, ADeactivatedBodyStandsStillAndResumesWhereItIsPlaced) {
    // Pooled bodies are deactivated; the taker places the body and gives it a velocity again.
    GameObject* o = Ball("duck", {0, 0}, 0.5f, "Ball");
    auto* rb = o->GetBehaviour<Rigidbody2D>();
    rb->SetVelocity({2, 0});
    Frames(30);
    o->SetActive(false);
    Frames(30);
    EXPECT_NEAR(o->WorldPosition().x, 1, 1e-3);  // out of the world, it does not drift

    o->SetWorldPosition({-4, 0});
    o->SetActive(true);
    rb->SetVelocity({0, 1});
    Frames(60);

    EXPECT_NEAR(o->WorldPosition().x, -4, 1e-3);
    EXPECT_NEAR(o->WorldPosition().y, 1, 1e-3);
}

TEST_F(LifetimeTest, ABodyInsideAMovedContainerFollowsIt) {
    GameObject* pond = GetScene().CreateObject("pond");
    pond->localPosition = {10, 0};
    GameObject* o = Ball("duck", {11, 0}, 0.5f, "Ball", false, pond);
    o->GetBehaviour<Rigidbody2D>()->SetVelocity({0, 1});

    Frames(60);

    EXPECT_NEAR(o->localPosition.x, 1, 1e-3);
    EXPECT_NEAR(o->localPosition.y, 1, 1e-3);
    EXPECT_NE(World().OverlapPoint({11, 1}, "Ball"), nullptr);
}

}  // namespace
}  // namespace fm::test
