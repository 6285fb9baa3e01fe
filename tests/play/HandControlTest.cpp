// The finger on the pond, driven through the first-touch input one frame at a time: lifting, dragging
// and the target it picks, the release, the break of a ring touched again, reward taps, and targets
// that leave the pond while the finger is down.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bodies/EquipBall.h"
#include "level/EnemyBossObjBase.h"

namespace fm::test {
namespace {

using Hand = ScreenPlayTest;

TEST_F(Hand, ARingDroppedOnADuckOfItsLevelRescuesIt) {
    StartEndless();
    auto* ring = Make<RingBall>("Ring_2", {-2, -3}, 90);
    auto* duck = Make<DuckBall>("Duck_2-1", {1.5f, 2}, 90);
    Frames(1);

    Down(ring->Position());
    EXPECT_TRUE(ring->IsSelect());
    EXPECT_TRUE(hand->currentHoldBall.Is(ring));
    Vec2 from = ring->Position();
    for (int i = 1; i <= 4; ++i) Move(from + (duck->Position() - from) * (i / 4.0f));
    EXPECT_TRUE(hand->willSelectBall.Is(duck));
    EXPECT_TRUE(duck->selectStateImg->ActiveSelf());  // highlighted
    Up(duck->Position());

    EXPECT_EQ(game->Score(), 2);
    EXPECT_EQ(game->MergeDuckCount(), 1);
    EXPECT_EQ(combo->comboCount, 1);
    EXPECT_EQ(registry->DuckCount(), 0);
    EXPECT_EQ(registry->RingCount(), 0);
    EXPECT_FALSE(hand->currentHoldBall);
    EXPECT_FALSE(hand->willSelectBall);
}

// A finger taken away (the window lost focus) lets go of the ring, and a touch that began on a widget
// never moves a pond body, even one still held.
TEST_F(Hand, ATakenTouchLetsGoAndAWidgetTouchNeverDrags) {
    StartEndless();
    auto* ring = Make<RingBall>("Ring_1", {-2, -3}, 90);
    Frames(1);
    Down(ring->Position());
    ASSERT_TRUE(hand->currentHoldBall.Is(ring));
    Input::Main().FingerCancel(0);
    Frames(1);
    EXPECT_FALSE(hand->currentHoldBall);
    EXPECT_FALSE(ring->IsSelect());

    Down(ring->Position());
    ASSERT_TRUE(hand->currentHoldBall.Is(ring));
    Vec2 held = ring->Position();
    Input::Main().SetTouchTakenByUi(true);  // as if this touch had begun on the settings button
    Move(held + Vec2{2, 2});
    EXPECT_NEAR((ring->Position() - held).Length(), 0, 0.05f);
}

// A ring still lifted when a duck drowns is dropped by the revive: the game goes on with it swimming in
// the pond, its colliders on, instead of drifting off through a wall.
TEST_F(Hand, AReviveDropsTheHeldRingInsideThePond) {
    StartEndless();
    auto* ring = Make<RingBall>("Ring_1", {-2, -3}, 180);
    auto* duck = Make<DuckBall>("Duck_1-1", {2, 3}, 90);
    Frames(1);
    Drag(ring->Position(), {-4.0f, -3});  // held against the left wall, heading out of the pond
    ASSERT_TRUE(hand->currentHoldBall.Is(ring));
    game->GameWillOver(duck->Index());
    game->GameRevive();
    EXPECT_FALSE(hand->currentHoldBall);
    EXPECT_FALSE(ring->IsSelect());
    Seconds(4);
    EXPECT_TRUE(walls->IsInWall(ring->Position(), 0)) << ring->Position().x << "," << ring->Position().y;
}

TEST_F(Hand, ADropOnABodyThatRefusesTheRingMergesNothing) {
    StartEndless();
    struct Case {
        const char* target;
        bool tentacle;
    };
    for (Case c : {Case{"Duck_3-1", false}, Case{"Duck_2-1", true}, Case{"Ring_1", false}}) {
        SCOPED_TRACE(std::string(c.target) + (c.tentacle ? " with a tentacle" : ""));
        auto* ring = Make<RingBall>("Ring_2", {-2, -3}, 90);
        Ball* target = Make(c.target, {1.5f, 2}, 90);
        if (c.tentacle) static_cast<DuckBall*>(target)->InitTentacle(true);
        Frames(1);
        Drag(ring->Position(), target->Position());
        EXPECT_FALSE(hand->willSelectBall);
        Up(target->Position());
        Frames(2);
        EXPECT_EQ(game->Score(), 0);
        EXPECT_EQ(registry->DuckCount() + registry->RingCount(), 2);
        EXPECT_FALSE(ring->IsSelect());
        EXPECT_TRUE(ring->IsReady());
        EXPECT_FALSE(hand->currentHoldBall);
        ring->Remove();
        target->Remove();
    }
}

// Equipment is lifted and moved like any body, but a ring dropped on it, or it dropped on a duck, merges
// nothing.
TEST_F(Hand, EquipmentIsMovedButNeverMerged) {
    StartEndless();
    game->CreateEquip("ShootEquip", 0);
    ASSERT_TRUE(RunUntil(*app, [&] { return !registry->Bodies<EquipBall>().empty(); }));
    EquipBall* equip = registry->Bodies<EquipBall>().front();
    equip->gameObject()->SetWorldPosition({1.5f, 2});
    equip->Body()->SetPosition({1.5f, 2});
    equip->speed = 0;
    equip->UpdateSpeed({0, 0});
    auto* ring = Make<RingBall>("Ring_1", {-2, -3}, 90);
    auto* duck = Make<DuckBall>("Duck_1-1", {-2, 3}, 90);
    duck->speed = 0;
    duck->UpdateSpeed({0, 0});
    Frames(1);

    Drag(ring->Position(), equip->Position());
    EXPECT_FALSE(hand->willSelectBall);
    Up(equip->Position());
    Frames(2);
    EXPECT_TRUE(ring->IsReady());
    EXPECT_FALSE(ring->IsSelect());
    EXPECT_EQ(registry->Bodies<EquipBall>().size(), 1u);

    Drag(equip->Position(), duck->Position());
    EXPECT_TRUE(equip->IsSelect());
    EXPECT_LT(Vec2::Distance(equip->Position(), duck->Position()), 0.3f) << "the equipment follows the finger";
    EXPECT_FALSE(hand->willSelectBall);
    Up(duck->Position());
    Frames(2);
    EXPECT_EQ(game->MergeDuckCount(), 0);
    EXPECT_EQ(registry->DuckCount(), 1);
    EXPECT_FALSE(equip->IsSelect());
}

TEST_F(Hand, DraggingOnToAnOverlappingRefusingBodyKeepsTheDuckAsTarget) {
    StartEndless();
    // Pick circles 0.806 and 0.91 with centres 1.45 apart overlap; 1.2 from the first duck only the
    // second one's circle is under the finger.
    auto* duck = Make<DuckBall>("Duck_2-1", {0, -2}, 90);
    auto* other = Make<DuckBall>("Duck_3-1", {1.45f, -2}, 90);
    auto* ring = Make<RingBall>("Ring_2", {-2.5f, 3}, 90);
    Frames(1);
    Drag(ring->Position(), duck->Position() + Vec2{0.2f, 0});
    ASSERT_TRUE(hand->willSelectBall.Is(duck));
    Move(duck->Position() + Vec2{0.8f, 0});
    Move(duck->Position() + Vec2{1.2f, 0});
    EXPECT_TRUE(hand->willSelectBall.Is(duck));
    EXPECT_FALSE(duck->selectStateImg->ActiveSelf());  // un-highlighted all the same
    EXPECT_FALSE(other->selectStateImg->ActiveSelf());
    Up(duck->Position() + Vec2{1.2f, 0});
    EXPECT_EQ(game->Score(), 2);
    EXPECT_EQ(registry->DuckCount(), 1);
    EXPECT_EQ(registry->DuckBalls().front(), other);
}

TEST_F(Hand, DraggingOverOpenWaterClearsTheTargetAndTheDropOnlyDropsTheRing) {
    StartEndless();
    auto* duck = Make<DuckBall>("Duck_2-1", {1.5f, 2}, 90);
    auto* ring = Make<RingBall>("Ring_2", {-2, -3}, 90);
    Frames(1);
    Drag(ring->Position(), duck->Position());
    ASSERT_TRUE(hand->willSelectBall.Is(duck));
    Vec2 water{-2, 0};
    Move(water);
    EXPECT_FALSE(hand->willSelectBall);
    EXPECT_FALSE(duck->selectStateImg->ActiveSelf());
    Up(water);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(registry->DuckCount(), 1);
    EXPECT_FALSE(ring->IsSelect());
    EXPECT_LT(Vec2::Distance(ring->Position(), water), 0.1f);
}

TEST_F(Hand, ARingTouchedAgainRightAfterItsDropBreaksOtherwiseItIsLifted) {
    StartEndless();
    struct Case {
        const char* ring;
        int idleFrames;      // frames between the release and the next touch
        const char* halves;  // nullptr: lifted again
    };
    const Case cases[] = {
        {"Ring_2", 2, "Ring_1"},  {"Ring_3", 5, "Ring_2"},  // within 0.15 s
        {"Ring_2", 12, nullptr},                              // 0.2 s later
        {"Ring_1", 2, nullptr},                               // nothing below level 1
        {"Ring_Unive", 2, nullptr},                           // universal rings never break
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ring) + " after " + std::to_string(c.idleFrames) + " frames");
        auto* ring = Make<RingBall>(c.ring, {0, 0}, 90);
        Frames(1);
        Down(ring->Position());
        ASSERT_TRUE(ring->IsSelect());
        Up(ring->Position());
        EXPECT_TRUE(hand->lastHoldBall.Is(ring));
        Frames(c.idleFrames);
        Down(ring->Position());
        if (c.halves) {
            ASSERT_TRUE(RunUntil(*app, [&] { return CountOf(registry->RingBalls(), c.halves) == 2; }, 120));
            EXPECT_EQ(registry->RingCount(), 2);
            EXPECT_FALSE(hand->currentHoldBall);
            EXPECT_FALSE(hand->lastHoldBall);
            Up(ring->Position());
        } else {
            EXPECT_TRUE(ring->IsSelect());
            EXPECT_TRUE(hand->currentHoldBall.Is(ring));
            EXPECT_EQ(registry->RingCount(), 1);
            Up(ring->Position());
        }
        for (RingBall* r : std::vector<RingBall*>(registry->RingBalls())) r->Remove();
        Frames(1);
    }
}

TEST_F(Hand, DuringTheComboRewardTapsCollectRewardDucksAndNoRingLifts) {
    StartEndless();
    auto* ring = Make<RingBall>("Ring_1", {-2, -2}, 90);
    StockRewardDucks(1);
    GameObject* reward = nullptr;
    auto pop = [&]() -> Task<void> { reward = co_await ObjectPool::Instance()->Pop(combo->rewardDuckTemplate, game->BallContainer()); };
    app->GetScheduler().Spawn(pop());
    ASSERT_NE(reward, nullptr);
    reward->SetWorldPosition({1.5f, 3});
    combo->rewardDucks.emplace_back(reward->GetBehaviour<RewardDuck>());
    combo->isComboRewarding = true;
    Frames(1);

    Down(ring->Position());
    EXPECT_FALSE(ring->IsSelect());
    EXPECT_FALSE(hand->currentHoldBall);
    Up(ring->Position());
    Down({1.5f, 3});
    EXPECT_EQ(combo->comboRewardScore, 1);
    EXPECT_TRUE(combo->RewardDucks().empty());
    EXPECT_FALSE(reward->ActiveSelf());  // back in the pool
    Up({1.5f, 3});
    combo->isComboRewarding = false;
}

TEST_F(Hand, ATargetThatLeavesThePondIsNeverMergedEvenWhenItsObjectComesBack) {
    StartEndless();
    struct Case {
        const char* name;
        bool reuse;  // the pool hands the same object out again as a new duck; else it is destroyed
    };
    for (Case c : {Case{"pooled and reused", true}, Case{"destroyed by a full pool", false}}) {
        SCOPED_TRACE(c.name);
        auto* ring = Make<RingBall>("Ring_2", {-2, -3}, 90);
        auto* duck = Make<DuckBall>("Duck_2-1", {1.5f, 2}, 90);
        Frames(1);
        Drag(ring->Position(), duck->Position());
        ASSERT_TRUE(hand->willSelectBall.Is(duck));
        Vec2 finger = duck->Position();

        if (!c.reuse) ObjectPool::Instance()->MaxCount = 0;
        duck->Remove();
        DuckBall* reborn = nullptr;
        if (c.reuse) {
            reborn = Make<DuckBall>("Duck_2-1", finger, 90);
            ASSERT_EQ(reborn, duck) << "the pool was expected to hand the same object out";
        }
        EXPECT_FALSE(hand->willSelectBall);
        Up(finger);  // released in the same frame, before the finger's move could look again
        EXPECT_EQ(game->Score(), 0);
        EXPECT_EQ(registry->DuckCount(), c.reuse ? 1 : 0);
        if (reborn) {
            EXPECT_TRUE(reborn->IsRun());
        }
        EXPECT_FALSE(ring->IsSelect());
        ObjectPool::Instance()->MaxCount = 5;
        for (DuckBall* d : std::vector<DuckBall*>(registry->DuckBalls())) d->Remove();
        ring->Remove();
        Frames(1);
    }
}

class HandBoss : public Hand {
protected:
    // A boss part standing in open water.
    EnemyBossObjBase* MakeBossPart(Vec2 at) {
        GameObject* o = app->GetScene().CreateObject("BossPart");
        auto* part = o->AddBehaviour<EnemyBossObjBase>();
        auto* circle = o->AddBehaviour<CircleCollider2D>();
        circle->SetLayer(ConfigData::GetLayer(ConfigData::LayerName::EnemyBoss));
        circle->SetTrigger(true);
        circle->SetRadius(1);
        o->SetWorldPosition(at);
        return part;
    }
};

TEST_F(HandBoss, ARingReleasedOverABossPartIsUsedUpUnlessTheFingerMovedOff) {
    StartEndless();
    Vec2 part{2, -4};
    EnemyBossObjBase* boss = MakeBossPart(part);
    for (bool movedOff : {false, true}) {
        SCOPED_TRACE(movedOff ? "moved off first" : "released over it");
        auto* ring = Make<RingBall>("Ring_1", {-2, 3}, 90);
        Frames(1);
        Drag(ring->Position(), part);
        EXPECT_EQ(hand->bossObj.Get(), boss);
        Vec2 release = part;
        if (movedOff) {
            release = {-2, 0};
            Move(release);
            EXPECT_EQ(hand->bossObj.Get(), nullptr);
        }
        Up(release);
        EXPECT_EQ(registry->RingCount(), movedOff ? 1 : 0);
        EXPECT_EQ(hand->bossObj.Get(), nullptr);
        if (movedOff) ring->Remove();
    }
}

TEST_F(HandBoss, GameOverForgetsTheHeldRingTheTargetAndTheBossPart) {
    StartEndless();
    MakeBossPart({2, -4});
    auto* duck = Make<DuckBall>("Duck_2-1", {-2, 3}, 90);
    auto* ring = Make<RingBall>("Ring_2", {-2, -3}, 90);
    Frames(1);
    Drag(ring->Position(), duck->Position());
    ASSERT_TRUE(hand->willSelectBall.Is(duck));
    Move({2, -4});
    Move(duck->Position());
    ASSERT_TRUE(hand->bossObj.Get());
    ASSERT_TRUE(hand->willSelectBall.Is(duck));

    game->GameOver();
    EXPECT_FALSE(hand->currentHoldBall);
    EXPECT_FALSE(hand->lastHoldBall);
    EXPECT_FALSE(hand->willSelectBall);
    EXPECT_EQ(hand->bossObj.Get(), nullptr);

    // The next game starts with a free hand: lifting the finger merges nothing.
    Up(duck->Position());
    StartEndless();
    EXPECT_EQ(game->Score(), 0);
    EXPECT_FALSE(hand->currentHoldBall);
}

}  // namespace
}  // namespace fm::test
