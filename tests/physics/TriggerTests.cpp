/*
 * Checks how trigger circles report overlaps as objects move, vanish, return or grow. Each event
 * test builds circles from the kit, hangs a ListenerProbe on them, makes one change, steps the
 * world with Frames and then compares the recorded enters, leaves and contacts. Events are read
 * only after a step, while point queries are checked with no step in between. Several tests start
 * from one shared overlap, whose first enter stays in the record and counts in later totals.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace fm::test {
namespace {

// SetUpOverlap is called by the tests that want it, not by the framework. Each call overwrites all
// five pointers with new objects, so a test may call it repeatedly and start with empty probes.
class TriggerTest : public PhysicsTest {
protected:
    // A range circle on "Land" and a body resting inside it, after the enter has been heard.
    void SetUpOverlap() {
        // Radius 2 around the origin, while the body spans x from 0.1 to 0.9, so it starts wholly
        // inside.
        range = FixedCircle("range", {0, 0}, 2, "Land", true);
        rangeProbe = range->AddBehaviour<ListenerProbe>();
        holder = GetScene().CreateObject("holder");
        // The body hangs under holder so that a test can act on it through its parent.
        body = Ball("body", {0.5f, 0}, 0.4f, "Ball", false, holder);
        bodyProbe = body->AddBehaviour<ListenerProbe>();
        Frames(1);
        ASSERT_EQ(rangeProbe->enters.size(), 1u);
    }
    GameObject* range = nullptr;
    GameObject* holder = nullptr;
    GameObject* body = nullptr;
    ListenerProbe* rangeProbe = nullptr;
    ListenerProbe* bodyProbe = nullptr;
};

TEST_F(TriggerTest, ABodyCrossingARangeEntersAndLeavesOnce) {
    // These locals hide the fixture's members of the same names, as this test does not use the
    // shared overlap.
    GameObject* range = FixedCircle("range", {0, 0}, 1, "Land", true);
    auto* rangeProbe = range->AddBehaviour<ListenerProbe>();
    GameObject* body = Ball("body", {-3, 0}, 0.4f, "Ball");
    auto* bodyProbe = body->AddBehaviour<ListenerProbe>();
    body->GetBehaviour<Rigidbody2D>()->SetVelocity({3, 0});

    // The circles overlap while their centres are within 1 + 0.4 = 1.4, so the run must carry the
    // body from x = -3 past 1.4, more than 4.4 units.
    Frames(120);

    // Asserted rather than expected, because the lines below index element 0.
    ASSERT_EQ(rangeProbe->enters.size(), 1u);
    ASSERT_EQ(rangeProbe->leaves.size(), 1u);
    EXPECT_EQ(rangeProbe->enters[0].other, body->GetBehaviour<Collider2D>());
    EXPECT_EQ(rangeProbe->leaves[0].other, body->GetBehaviour<Collider2D>());
    EXPECT_LT(rangeProbe->enters[0].frame, rangeProbe->leaves[0].frame);
    // The body hears the same overlap from its side, and is not slowed or pushed by a trigger.
    EXPECT_EQ(bodyProbe->enters.size(), 1u);
    EXPECT_EQ(bodyProbe->leaves.size(), 1u);
    EXPECT_TRUE(bodyProbe->contacts.empty());
    EXPECT_FLOAT_EQ(body->GetBehaviour<Rigidbody2D>()->Velocity().x, 3);
}

struct Removal {
    const char* name;
    // The fixture's members are protected and the table's lambdas stand outside the class, so the
    // objects come in as arguments. Capturing nothing, the lambdas convert to plain function
    // pointers.
    void (*remove)(TriggerTest&, GameObject* range, GameObject* holder, GameObject* body);
    void (*restore)(TriggerTest&, GameObject* range, GameObject* holder, GameObject* body);  // null: gone for good
    bool bodyDestroyed;
};

const Removal kRemovals[] = {
    {"collider switched off", [](TriggerTest&, GameObject*, GameObject*, GameObject* b) { b->GetBehaviour<Collider2D>()->SetEnabled(false); },
     [](TriggerTest&, GameObject*, GameObject*, GameObject* b) { b->GetBehaviour<Collider2D>()->SetEnabled(true); }, false},
    {"object deactivated", [](TriggerTest&, GameObject*, GameObject*, GameObject* b) { b->SetActive(false); },
     [](TriggerTest&, GameObject*, GameObject*, GameObject* b) { b->SetActive(true); }, false},
    {"parent deactivated", [](TriggerTest&, GameObject*, GameObject* h, GameObject*) { h->SetActive(false); },
     [](TriggerTest&, GameObject*, GameObject* h, GameObject*) { h->SetActive(true); }, false},
    {"rigidbody switched off", [](TriggerTest&, GameObject*, GameObject*, GameObject* b) { b->GetBehaviour<Rigidbody2D>()->SetEnabled(false); },
     [](TriggerTest&, GameObject*, GameObject*, GameObject* b) { b->GetBehaviour<Rigidbody2D>()->SetEnabled(true); }, false},
    {"range switched off", [](TriggerTest&, GameObject* r, GameObject*, GameObject*) { r->GetBehaviour<Collider2D>()->SetEnabled(false); },
     [](TriggerTest&, GameObject* r, GameObject*, GameObject*) { r->GetBehaviour<Collider2D>()->SetEnabled(true); }, false},
    {"object destroyed", [](TriggerTest& t, GameObject*, GameObject*, GameObject* b) { b->GetScene().Destroy(b); }, nullptr, true},
};

TEST_F(TriggerTest, EveryWayOfLeavingTheWorldEndsTheOverlapAndComingBackStartsIt) {
    for (const Removal& r : kRemovals) {
        SCOPED_TRACE(r.name);
        SetUpOverlap();
        // Handle and collider are taken before the removal, since one row destroys the body and it
        // can't be asked afterwards.
        ObjectHandle bodyHandle = body->Handle();
        Collider2D* bodyCollider = body->GetBehaviour<Collider2D>();

        r.remove(*this, range, holder, body);
        Frames(1);

        ASSERT_EQ(rangeProbe->leaves.size(), 1u);
        EXPECT_EQ(rangeProbe->leaves[0].otherObject, bodyHandle);
        // After a destroy the leave still names the object by handle, but its collider pointer
        // must be null.
        EXPECT_EQ(rangeProbe->leaves[0].other, r.bodyDestroyed ? nullptr : bodyCollider);
        if (r.restore) {
            r.restore(*this, range, holder, body);
            Frames(1);
            // One enter from the setup plus one from the return.
            EXPECT_EQ(rangeProbe->enters.size(), 2u);
            EXPECT_EQ(rangeProbe->leaves.size(), 1u);
        }
        Frames(2);
        EXPECT_EQ(rangeProbe->leaves.size(), 1u);  // nothing more while nothing changes
        // Cleared so that the next row's circles, built at the same spot, meet no leftovers. The
        // body goes by way of its holder, as a row may already have destroyed it.
        GetScene().Destroy(range);
        GetScene().Destroy(holder);
        Frames(1);
    }
}

TEST_F(TriggerTest, AnInactiveBodyIsNotFoundAndComesBackWhereItWasPlaced) {
    SetUpOverlap();
    body->SetActive(false);
    // No frame runs in this test, so queries must reflect deactivation and the move at once.
    EXPECT_EQ(World().OverlapPoint({0.5f, 0}, "Ball"), nullptr);

    body->SetWorldPosition({5, 5});  // the pool places it before waking it again
    body->SetActive(true);

    EXPECT_EQ(World().OverlapPoint({5, 5}, "Ball"), body->GetBehaviour<Collider2D>());
    EXPECT_EQ(World().OverlapPoint({0.5f, 0}, "Ball"), nullptr);
}

TEST_F(TriggerTest, ACircleSwitchedOnOverBodiesCountsThemAsEntering) {
    GameObject* blast = FixedCircle("blast", {0, 0}, 2, "Land", true);
    auto* collider = blast->GetBehaviour<Collider2D>();
    // Switched off before the first frame, so any enter recorded later comes from switching it on.
    collider->SetEnabled(false);
    auto* probe = blast->AddBehaviour<ListenerProbe>();
    Ball("a", {1, 0}, 0.4f, "Ball");
    Ball("b", {-1, 0}, 0.4f, "Ball");
    GameObject* entering = Ball("entering", {0, 1}, 0.4f, "OutWall");
    Ball("far", {6, 0}, 0.4f, "Ball");
    Frames(5);  // bodies at rest; nothing may have gone to sleep meanwhile

    collider->SetEnabled(true);
    Frames(1);

    // The two balls and "entering" lie 1 from the centre, while "far" reaches in only to x = 5.6,
    // well outside radius 2.
    EXPECT_EQ(probe->enters.size(), 3u);  // entering bodies' outer circles count too
    bool sawEntering = false;
    // Searches all the enters, so the test does not depend on their order.
    for (auto& e : probe->enters) sawEntering |= e.other == entering->GetBehaviour<Collider2D>();
    EXPECT_TRUE(sawEntering);
}

TEST_F(TriggerTest, GrowingARangeKeepsItsBodiesWithoutLeaving) {
    SetUpOverlap();
    Ball("outside", {3, 0}, 0.4f, "Ball");
    // Only the field is written, so the next frame has to pick up the new size. "outside" spans x
    // from 2.6 to 3.4: beyond radius 2, within 4.
    range->localScale = {2, 2};  // radius 2 -> 4

    Frames(1);

    EXPECT_EQ(rangeProbe->leaves.size(), 0u);
    // The setup's enter plus the one for "outside"; the body already inside must not enter again.
    EXPECT_EQ(rangeProbe->enters.size(), 2u);
}

TEST_F(TriggerTest, PickCirclesMeetNothing) {
    // It overlaps a trigger range, a solid ball and another circle of its own layer, and must hear
    // none of them.
    GameObject* pick = Ball("pick", {0, 0}, 1, "HandTriggerRange", true);
    auto* probe = pick->AddBehaviour<ListenerProbe>();
    FixedCircle("range", {0, 0}, 2, "Land", true);
    Ball("body", {0.3f, 0}, 0.4f, "Ball");
    Ball("otherPick", {0.5f, 0}, 1, "HandTriggerRange", true);

    Frames(3);

    EXPECT_TRUE(probe->enters.empty());
    EXPECT_TRUE(probe->contacts.empty());
}

}  // namespace
}  // namespace fm::test
