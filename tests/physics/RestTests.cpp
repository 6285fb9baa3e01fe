// A world that stands still (a pond behind a menu) skips its steps; whatever the game changes wakes it,
// and it then behaves as if it had stepped all along.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "PhysicsTestKit.h"

namespace fm::test {
namespace {

class RestTest : public PhysicsTest {
protected:
    // Two still balls that overlap: the steps push them apart, then nothing moves.
    void SettleTwoBalls() {
        left = Ball("left", {-0.4f, 0}, 0.5f, "Ball");
        right = Ball("right", {0.4f, 0}, 0.5f, "Ball");
        Frames(120);
    }
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

TEST_F(RestTest, OverlappingStillBodiesArePushedApartAndThenRest) {
    SettleTwoBalls();
    ASSERT_TRUE(World().AtRest());
    const float gap = right->WorldPosition().x - left->WorldPosition().x;
    EXPECT_GT(gap, 0.97f);  // apart, within Box2D's slop
    Frames(60);
    EXPECT_EQ(right->WorldPosition().x - left->WorldPosition().x, gap);
}

TEST_F(RestTest, AMovingBodyNeverRests) {
    Ball("drifter", {0, 0}, 0.4f, "Ball")->GetBehaviour<Rigidbody2D>()->SetVelocity({0.5f, 0});
    Frames(30);
    EXPECT_FALSE(World().AtRest());
}

// Every change the game can make to a resting world is seen at the next step.
struct Disturbance {
    const char* name;
    // Changes the settled world of RestTest; returns a check that the change took effect.
    std::function<std::function<bool()>(RestTest&, GameObject* left, GameObject* right)> make;
};

class RestDisturbanceTest : public RestTest, public ::testing::WithParamInterface<Disturbance> {
public:
    GameObject* MakeBall(const char* name, Vec2 at, float radius, const char* layer, bool trigger) {
        return Ball(name, at, radius, layer, trigger);
    }
    void Step(int n) { Frames(n); }
};

TEST_P(RestDisturbanceTest, WakesTheWorld) {
    SettleTwoBalls();
    ASSERT_TRUE(World().AtRest());
    std::function<bool()> tookEffect = GetParam().make(*this, left, right);
    Frames(20);
    EXPECT_TRUE(tookEffect()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestDisturbanceTest,
    ::testing::Values(
        Disturbance{"a velocity",
                    [](RestTest&, GameObject* left, GameObject*) {
                        left->GetBehaviour<Rigidbody2D>()->SetVelocity({0, 1});
                        const float y = left->WorldPosition().y;
                        return std::function<bool()>([left, y] { return left->WorldPosition().y > y + 0.2f; });
                    }},
        Disturbance{"an object moved by the game onto the other",
                    [](RestTest&, GameObject* left, GameObject* right) {
                        left->SetWorldPosition(right->WorldPosition() + Vec2{0.1f, 0});
                        // The step separates them again.
                        return std::function<bool()>([left, right] {
                            return (left->WorldPosition() - right->WorldPosition()).Length() > 0.9f;
                        });
                    }},
        Disturbance{"a trigger switched on over a resting body",
                    [](RestTest& test, GameObject*, GameObject* right) {
                        auto* rd = static_cast<RestDisturbanceTest&>(test).MakeBall("range", right->WorldPosition(), 0.3f,
                                                                                    "Land", true);
                        auto* probe = rd->AddBehaviour<ListenerProbe>();
                        return std::function<bool()>([probe] { return !probe->enters.empty(); });
                    }},
        Disturbance{"a resting body switched off under a trigger",
                    [](RestTest& test, GameObject*, GameObject* right) {
                        auto& t = static_cast<RestDisturbanceTest&>(test);
                        auto* range = t.MakeBall("range", right->WorldPosition(), 0.3f, "Land", true);
                        auto* probe = range->AddBehaviour<ListenerProbe>();
                        t.Step(5);  // heard entering, then the world rests again
                        right->SetActive(false);
                        return std::function<bool()>([probe] { return !probe->leaves.empty(); });
                    }},
        Disturbance{"a collider grown into its neighbour",
                    [](RestTest&, GameObject* left, GameObject* right) {
                        left->GetBehaviour<CircleCollider2D>()->SetRadius(0.9f);
                        return std::function<bool()>([left, right] {
                            return right->WorldPosition().x - left->WorldPosition().x > 1.35f;
                        });
                    }}),
    [](const ::testing::TestParamInfo<Disturbance>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
}  // namespace fm::test
