#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include <set>
#include <string>
#include <utility>

#include "PhysicsTestKit.h"
#include "engine/physics/CollisionMatrix.h"
#include "game/control/ConfigData.h"

namespace fm::test {
namespace {

// Adds nothing to PhysicsTest. GoogleTest builds a new fixture for each test, so no body is
// carried over into the next one.
class LayerTest : public PhysicsTest {};

// The pairs of layers that must touch; every other pair must not.
const std::set<std::pair<std::string, std::string>> kMeeting = {
    {"Wall", "Ball"}, {"Ball", "Ball"}, {"OutWall", "OutWall"},
    {"Land", "Ball"}, {"Land", "OutWall"}, {"Land", "EnemyBoss"},
};

// The table holds each pair in one order only, so both orders are looked up: Ball with Wall misses
// the first time and is found as Wall with Ball.
bool ExpectedToMeet(const std::string& a, const std::string& b) { return kMeeting.count({a, b}) || kMeeting.count({b, a}); }

TEST_F(LayerTest, OverlappingCollidersTouchExactlyForTheMatrixPairs) {
    // Each pair gets its own spot: a body and a fixed circle laid over each other, and the first
    // step says whether Box2D let them meet.
    const auto& names = CollisionMatrix::LayerNames();
    float x = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        // Starting at i includes each layer with itself and takes every mixed pair once; three
        // names would give 6 pairs.
        for (size_t j = i; j < names.size(); ++j) {
            std::string a(names[i]), b(names[j]);
            SCOPED_TRACE(a + " / " + b);
            x += 10;
            GameObject* moving = Ball("moving", {x, 0}, 0.5f, a.c_str());
            // The centres are 0.3 apart and the radii add up to 1, so the circles overlap from the
            // start and no movement is needed. The next pair lies 10 units further on, out of
            // reach.
            GameObject* fixed = FixedCircle("fixed", {x + 0.3f, 0}, 0.5f, b.c_str(), false);
            auto* probe = moving->AddBehaviour<ListenerProbe>();

            Frames(1);

            EXPECT_EQ(!probe->contacts.empty(), ExpectedToMeet(a, b));
            EXPECT_EQ(CollisionMatrix::LayersMeet(static_cast<int>(i), static_cast<int>(j)), ExpectedToMeet(a, b));
            // Asked again with the layers swapped, because the matrix has to be symmetric.
            EXPECT_EQ(CollisionMatrix::LayersMeet(static_cast<int>(j), static_cast<int>(i)), ExpectedToMeet(a, b));
            GetScene().Destroy(moving);
            GetScene().Destroy(fixed);
        }
    }
}

TEST(CollisionLayers, NumbersAreTheGameLayerNumbers) {
    // This test does without the fixture, so it installs the layers itself before it asks for any
    // by name.
    ConfigData::InstallLayers();
    const ConfigData::LayerName all[] = {ConfigData::LayerName::Wall,       ConfigData::LayerName::OutWall,
                                         ConfigData::LayerName::Ball,       ConfigData::LayerName::Land,
                                         ConfigData::LayerName::RewardDuck, ConfigData::LayerName::HandTriggerRange,
                                         ConfigData::LayerName::EnemyBoss};
    for (auto layer : all) {
        SCOPED_TRACE(ConfigData::Name(layer));
        // An unknown name gives an empty optional, which equals no number, so a layer missing from
        // the matrix fails here too.
        EXPECT_EQ(CollisionMatrix::LayerByName(ConfigData::Name(layer)), ConfigData::GetLayer(layer));
    }
    EXPECT_FALSE(CollisionMatrix::LayerByName("Default").has_value());
}

TEST_F(LayerTest, PointQueriesSeeOneLayerOnly) {
    GameObject* body = Ball("duck", {0, 0}, 0.5f, "Ball");
    // The pick circle sits on a child without a rigidbody of its own, so it belongs to the duck's
    // body while staying on a separate layer.
    GameObject* pick = GetScene().CreateObject("pick", body);
    auto* pickCircle = pick->AddBehaviour<CircleCollider2D>();
    pickCircle->SetRadius(0.8f);
    pickCircle->SetLayer("HandTriggerRange");
    pickCircle->SetTrigger(true);
    // The neighbour's pick circle reaches x = 0.7, this one's x = 0.8; the inner circles end at 0.5 and 1.
    Ball("neighbour", {1.5f, 0}, 0.5f, "Ball");
    GameObject* neighbourPick = FixedCircle("neighbourPick", {1.5f, 0}, 0.8f, "HandTriggerRange", true);
    Frames(1);

    // x = 0.65 is inside this pick circle, short of the neighbour's and outside the inner circle.
    // x = 0.75 further down lies in both pick circles, yet in the gap between the inner ones,
    // hence 2 hits and 0.
    EXPECT_EQ(World().OverlapPoint({0.65f, 0}, "HandTriggerRange"), pickCircle);
    EXPECT_EQ(World().OverlapPoint({0.65f, 0}, "Ball"), nullptr);
    EXPECT_EQ(World().OverlapPoint({0.3f, 0}, "Ball"), body->GetBehaviour<Collider2D>());
    EXPECT_EQ(World().OverlapPoint({0.3f, 0}, "RewardDuck"), nullptr);
    EXPECT_EQ(World().OverlapPoint({0.3f, 0}, "NoSuchLayer"), nullptr);
    EXPECT_EQ(World().OverlapPoint({0, 5}, "HandTriggerRange"), nullptr);
    EXPECT_EQ(World().OverlapPointAll({0.75f, 0}, "HandTriggerRange").size(), 2u);
    EXPECT_EQ(World().OverlapPointAll({0.75f, 0}, ConfigData::GetLayer(ConfigData::LayerName::Ball)).size(), 0u);

    // No frame runs between this and the next query, so switching a collider off must count at
    // once.
    pickCircle->SetEnabled(false);  // a held body's pick circle is off
    auto hits = World().OverlapPointAll({0.75f, 0}, "HandTriggerRange");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject(), neighbourPick);
}

TEST_F(LayerTest, AQueryFindsABodyWhereTheGameMovedIt) {
    GameObject* body = Ball("ring", {0, 0}, 0.5f, "HandTriggerRange", true);
    body->GetBehaviour<Rigidbody2D>()->SetPosition({3, 4});
    // Asked without running a frame: SetPosition on the rigidbody has to reach the queries
    // immediately.
    EXPECT_NE(World().OverlapPoint({3, 4}, "HandTriggerRange"), nullptr);

    body->SetWorldPosition({-3, 2});  // moved directly: the body follows before the next step
    Frames(1);
    EXPECT_NE(World().OverlapPoint({-3, 2}, "HandTriggerRange"), nullptr);
    EXPECT_EQ(World().OverlapPoint({3, 4}, "HandTriggerRange"), nullptr);
}

TEST_F(LayerTest, AnEnteringBodyCrossesTheWallOnItsOuterColliderAndIsStoppedOnItsInner) {
    Wall({3, 0}, {0.5f, 20});  // its inner face at x = 2.75
    auto makeBody = [&](const char* layer) {
        GameObject* o = Ball(layer, {0, 0}, 0.5f, layer);
        o->GetBehaviour<Rigidbody2D>()->SetVelocity({3, 0});
        return o;
    };
    GameObject* entering = makeBody("OutWall");
    auto* enteringProbe = entering->AddBehaviour<ListenerProbe>();

    // 120 frames are 2 s, which at 3 units per second carry the body to x = 6, well past the
    // wall's far face at 3.25.
    Frames(120);

    EXPECT_GT(entering->WorldPosition().x, 4);
    EXPECT_TRUE(enteringProbe->contacts.empty());

    GetScene().Destroy(entering);
    GameObject* ready = makeBody("Ball");
    auto* readyProbe = ready->AddBehaviour<ListenerProbe>();

    Frames(120);

    // The ball's centre should stop one radius before the inner face, at 2.25; the 0.02 leaves
    // room for the slight overlap that Box2D tolerates.
    EXPECT_LT(ready->WorldPosition().x, 2.75f - 0.5f + 0.02f);
    ASSERT_EQ(readyProbe->contacts.size(), 1u);
    EXPECT_EQ(readyProbe->contacts[0].otherLayer, CollisionMatrix::LayerByName("Wall"));
    EXPECT_NEAR(readyProbe->contacts[0].normal.x, 1, 1e-4);
}

}  // namespace
}  // namespace fm::test

namespace fm::test {
namespace {

// A pick circle meets nothing, so it is kept out of Box2D; the body still weighs it as it weighed its
// fixture (bodies of different sizes push each other as they always did), whatever the order of its
// colliders and while one of them changes.
TEST_F(LayerTest, ACircleForQueriesOnlyWeighsWhatItsFixtureDid) {
    auto makeRing = [&](const char* name, Vec2 at, const char* pickLayer) {
        GameObject* ring = Ball(name, at, 0.5f, "OutWall");
        auto* inner = ring->AddBehaviour<CircleCollider2D>();
        inner->SetRadius(0.45f);
        inner->SetLayer("Ball");
        GameObject* pick = GetScene().CreateObject("pick", ring);
        pick->localPosition = {0.1f, 0};
        auto* circle = pick->AddBehaviour<CircleCollider2D>();
        circle->SetRadius(0.7f);
        circle->SetLayer(pickLayer);
        circle->SetTrigger(true);
        return ring;
    };
    // "Land" meets others, so that pick circle is a Box2D fixture: the weight to match.
    GameObject* withFixture = makeRing("fixture", {-3, 0}, "Land");
    GameObject* forQueries = makeRing("queries", {3, 0}, "HandTriggerRange");
    ASSERT_TRUE(forQueries->Children()[0]->GetBehaviour<CircleCollider2D>()->ForQueriesOnly());
    ASSERT_FALSE(withFixture->Children()[0]->GetBehaviour<CircleCollider2D>()->ForQueriesOnly());
    auto expectSameMass = [&](const char* when) {
        const b2Body* a = withFixture->GetBehaviour<Rigidbody2D>()->Body();
        const b2Body* b = forQueries->GetBehaviour<Rigidbody2D>()->Body();
        EXPECT_EQ(a->GetMass(), b->GetMass()) << when;
        EXPECT_EQ(a->GetLocalCenter().x, b->GetLocalCenter().x) << when;
        EXPECT_EQ(a->GetInertia(), b->GetInertia()) << when;
    };
    expectSameMass("made");
    for (GameObject* ring : {withFixture, forQueries}) ring->GetBehaviour<CircleCollider2D>()->SetEnabled(false);
    expectSameMass("the outer circle off");
    for (GameObject* ring : {withFixture, forQueries}) ring->Children()[0]->GetBehaviour<CircleCollider2D>()->SetRadius(0.9f);
    expectSameMass("the pick circle grown");
    for (GameObject* ring : {withFixture, forQueries}) ring->GetBehaviour<CircleCollider2D>()->SetEnabled(true);
    expectSameMass("the outer circle on again");
}

}  // namespace
}  // namespace fm::test
