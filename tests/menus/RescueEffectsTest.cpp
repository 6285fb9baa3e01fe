// The rescue's effects are short and pooled: the duck's hop is over and back in the pool within 0.6 s,
// and the next hop reuses it.
#include <gtest/gtest.h>

#include "MenuTestApp.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "ui/DuckHop.h"

namespace fm {
namespace {

Task<void> PopInto(std::string name, GameObject** out) { *out = co_await ObjectPool::Instance()->Pop(name, nullptr); }

TEST(RescueEffects, TheDuckHopIsOverWithinSixTenthsOfASecondAndGoesBackToThePool) {
    test::MenuTestApp game;
    GameObject* first = nullptr;
    game.app->GetScheduler().Spawn(PopInto("DuckHop", &first));
    ASSERT_TRUE(test::RunUntil(*game.app, [&] { return first != nullptr; }, 10));
    auto* hop = first->GetBehaviour<DuckHop>();
    ASSERT_NE(hop, nullptr);
    hop->Play("Assets/Art/pond/ducks/duck1_normal_0.svg", {1.2f, 1.2f}, {1, 2});
    game.Frames(6);
    EXPECT_GT(first->WorldPosition().y, 2.0f);  // up out of the water
    game.Frames(static_cast<int>(0.6f * 60) - 6);
    EXPECT_FALSE(first->ActiveSelf());  // given back
    GameObject* second = nullptr;
    game.app->GetScheduler().Spawn(PopInto("DuckHop", &second));
    ASSERT_TRUE(test::RunUntil(*game.app, [&] { return second != nullptr; }, 10));
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace fm
