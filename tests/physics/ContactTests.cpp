#include <gtest/gtest.h>

#include <box2d/b2_world.h>

#include "engine/ObjectFind.h"
#include "PhysicsTestKit.h"

namespace fm::test {
namespace {

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, BeginIsDeliveredAfterTheStepToBothSidesWithTheirOwnNormal) {
    GameObject* left = Ball("left", {-1, 0}, 0.5f, "Ball");
    GameObject* right = Ball("right", {1, 0}, 0.5f, "Ball");
    auto* leftProbe = left->AddBehaviour<ListenerProbe>();
    auto* rightProbe = right->AddBehaviour<ListenerProbe>();
    left->GetBehaviour<Rigidbody2D>()->SetVelocity({2, 0});
    right->GetBehaviour<Rigidbody2D>()->SetVelocity({-2, 0});
    bool stepWasOver = false;
    leftProbe->onContact = [&](const Contact2D&) { stepWasOver = !World().World().IsLocked(); };

    Frames(40);

    ASSERT_EQ(leftProbe->contacts.size(), 1u);
    ASSERT_EQ(rightProbe->contacts.size(), 1u);
    EXPECT_TRUE(stepWasOver);
    const HeardContact& l = leftProbe->contacts[0];
    EXPECT_EQ(l.collider, left->GetBehaviour<Collider2D>());
    EXPECT_EQ(l.other, right->GetBehaviour<Collider2D>());
    EXPECT_EQ(l.otherLayer, 2);  // "Ball"
    EXPECT_NEAR(l.normal.x, 1, 1e-4);  // from the left ball toward the right one
    EXPECT_NEAR(rightProbe->contacts[0].normal.x, -1, 1e-4);
    EXPECT_NEAR(l.point.x, 0, 0.05);
    EXPECT_NEAR(l.point.y, 0, 1e-4);
    // The bodies met after 0.25 s: a gap of 1 unit closed at 4 units per second.
    EXPECT_NEAR(static_cast<double>(l.frame), 15, 1);
}

TEST_F(ContactTest, AVelocitySetInTheHandlerIsTheOneTheBodyKeeps) {
    GameObject* a = Ball("a", {-1, 0}, 0.5f, "Ball");
    GameObject* b = Ball("b", {1, 0}, 0.5f, "Ball");
    auto* rbA = a->GetBehaviour<Rigidbody2D>();
    auto* rbB = b->GetBehaviour<Rigidbody2D>();
    rbA->SetVelocity({2, 0});
    rbB->SetVelocity({-2, 0});
    // The game picks new headings on contact; Box2D must not bend them afterwards.
    a->AddBehaviour<ListenerProbe>()->onContact = [&](const Contact2D&) { rbA->SetVelocity({0, 1}); };
    b->AddBehaviour<ListenerProbe>()->onContact = [&](const Contact2D&) { rbB->SetVelocity({0, -1}); };

    Frames(90);

    EXPECT_FLOAT_EQ(rbA->Velocity().x, 0);
    EXPECT_FLOAT_EQ(rbA->Velocity().y, 1);
    EXPECT_FLOAT_EQ(rbB->Velocity().y, -1);
}

TEST_F(ContactTest, VelocityAndSpinAreKeptWithoutDamping) {
    GameObject* o = Ball("drifter", {0, 0}, 0.4f, "Ball");
    auto* rb = o->GetBehaviour<Rigidbody2D>();
    rb->SetVelocity({1.5f, -0.5f});
    rb->SetAngularVelocity(90);

    Frames(120);

    EXPECT_FLOAT_EQ(rb->Velocity().x, 1.5f);
    EXPECT_FLOAT_EQ(rb->Velocity().y, -0.5f);
    EXPECT_NEAR(rb->AngularVelocity(), 90, 1e-3);
    EXPECT_NEAR(o->WorldPosition().x, 3.0, 1e-3);
    EXPECT_NEAR(o->WorldPosition().y, -1.0, 1e-3);
    EXPECT_NEAR(o->localRotation, 180, 0.01);
}

TEST_F(ContactTest, DestroyingTheOtherObjectInsideTheHandlerSkipsItsSide) {
    GameObject* hunter = Ball("hunter", {-1, 0}, 0.5f, "Ball");
    GameObject* prey = Ball("prey", {1, 0}, 0.5f, "Ball");
    hunter->GetBehaviour<Rigidbody2D>()->SetVelocity({3, 0});
    int preyHeard = 0;  // the prey's probe is freed with it, so count outside
    prey->AddBehaviour<ListenerProbe>()->onContact = [&](const Contact2D&) { ++preyHeard; };
    auto* hunterProbe = hunter->AddBehaviour<ListenerProbe>();
    hunterProbe->onContact = [&](const Contact2D& c) {
        GetScene().Destroy(c.other->gameObject());
        hunter->GetBehaviour<Rigidbody2D>()->SetVelocity({3, 0});
    };

    Frames(40);

    EXPECT_EQ(hunterProbe->contacts.size(), 1u);
    EXPECT_EQ(preyHeard, 0);  // its side came after it was gone
    EXPECT_EQ(FindDescendant(GetScene(), "prey"), nullptr);
    // The hunter goes on through the place where the prey was.
    Frames(30);
    EXPECT_GT(hunter->WorldPosition().x, 1.5f);
}

TEST_F(ContactTest, DestroyingItselfAndMakingBodiesInsideTheHandlerIsSafe) {
    // Three bodies meet at once, so several events wait in the same dispatch.
    GameObject* centre = Ball("centre", {0, 0}, 0.5f, "Ball");
    GameObject* west = Ball("west", {-1.2f, 0}, 0.5f, "Ball");
    GameObject* east = Ball("east", {1.2f, 0}, 0.5f, "Ball");
    west->GetBehaviour<Rigidbody2D>()->SetVelocity({2, 0});
    east->GetBehaviour<Rigidbody2D>()->SetVelocity({-2, 0});
    int centreHeard = 0;  // its probe is freed with it, so count outside
    ObjectRef centreRef(centre);
    centre->AddBehaviour<ListenerProbe>()->onContact = [&](const Contact2D&) {
        ++centreHeard;
        GetScene().Destroy(centreRef.Get());
        Ball("spawned", {0, 3}, 0.3f, "Ball");
    };
    auto* westProbe = west->AddBehaviour<ListenerProbe>();
    auto* eastProbe = east->AddBehaviour<ListenerProbe>();

    Frames(30);

    EXPECT_EQ(centreHeard, 1);  // gone after the first one
    EXPECT_FALSE(centreRef);
    EXPECT_LE(westProbe->contacts.size() + eastProbe->contacts.size(), 1u);
    ASSERT_NE(FindDescendant(GetScene(), "spawned"), nullptr);
    EXPECT_NE(World().OverlapPoint({0, 3}, "Ball"), nullptr);
}

TEST_F(ContactTest, AColliderOnAChildTellsTheBodyObjectToo) {
    GameObject* body = GetScene().CreateObject("body");
    body->SetWorldPosition({-1, 0});
    body->AddBehaviour<Rigidbody2D>()->SetVelocity({2, 0});
    auto* bodyProbe = body->AddBehaviour<ListenerProbe>();
    GameObject* inner = GetScene().CreateObject("inner", body);
    inner->AddBehaviour<CircleCollider2D>()->SetRadius(0.5f);
    auto* innerProbe = inner->AddBehaviour<ListenerProbe>();
    Ball("target", {1, 0}, 0.5f, "Ball");

    Frames(40);

    ASSERT_EQ(bodyProbe->contacts.size(), 1u);
    ASSERT_EQ(innerProbe->contacts.size(), 1u);
    EXPECT_EQ(bodyProbe->contacts[0].collider, inner->GetBehaviour<Collider2D>());
    // The child moved with the body it belongs to.
    EXPECT_NEAR(inner->WorldPosition().x, body->WorldPosition().x, 1e-5);
}

}  // namespace
}  // namespace fm::test
