// Bombs and meteorites: the fuse, arming, the double tap, defusing and re-arming, the blast and whom it
// takes, the meteorite's fall and its last moments of collecting.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/GameObject.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/MeteoriteBall.h"
#include "engine/gfx/Animator.h"
#include "game/modes/LeisureControl.h"
#include "game/pond/BallRangeTigger.h"

namespace fm::test {
namespace {

Task<void> CreateMeteoriteInto(GameObject* parent, MeteoriteBall** out, bool* done) {
    *out = co_await BallControl::Instance()->Create<MeteoriteBall>("Meteorite", parent);
    *done = true;
}

class Hazards : public ScreenPlayTest {
protected:
    Hazards() { StartEndless(); }

    BombBall* MakeBomb(Vec2 at) {
        auto* bomb = Make<BombBall>("Bomb", at);
        // Still water: the bomb stays where the test put it.
        if (bomb) bomb->UpdateSpeed({0, 0});
        return bomb;
    }
    DuckBall* StillDuck(const std::string& id, Vec2 at) {
        auto* duck = Make<DuckBall>(id, at);
        if (duck) duck->UpdateSpeed({0, 0});
        return duck;
    }
    MeteoriteBall* MakeMeteorite(Vec2 target) {
        MeteoriteBall* m = nullptr;
        bool done = false;
        app->GetScheduler().Spawn(CreateMeteoriteInto(game->BallContainer(), &m, &done));
        EXPECT_TRUE(RunUntil(*app, [&] { return done; }));
        if (!m) return nullptr;
        m->Init(target);
        m->StartRun();
        return m;
    }
    bool RangeShown(const BombBall* bomb) const { return bomb->dangerRange && bomb->dangerRange->gameObject()->ActiveSelf(); }
    float Arm() const { return Config().lastLifeTime2; }
};

TEST_F(Hazards, TheFuseBurnsWithThePondsSpeedAndArmsAtTheLastStage) {
    BombBall* bomb = MakeBomb({0, 0});
    ASSERT_NE(bomb, nullptr);
    EXPECT_FLOAT_EQ(bomb->CurrentLife(), bomb->LifeTime);
    EXPECT_FALSE(bomb->IsArmed());
    EXPECT_FALSE(RangeShown(bomb));
    Seconds(1);
    EXPECT_NEAR(bomb->CurrentLife(), bomb->LifeTime - 1, 0.02f);
    // Slow motion slows the fuse too.
    game->SetTimeScale(0.5f);
    bomb->UpdateTimeScale();
    Seconds(2);
    EXPECT_NEAR(bomb->CurrentLife(), bomb->LifeTime - 2, 0.03f);
    game->SetTimeScale(1);
    bomb->UpdateTimeScale();
    // Just above the last stage it burns on unarmed; at the stage it arms and its circle shows.
    bomb->currentLifeTime = Arm() + 0.1f;
    Frames(1);
    EXPECT_FALSE(bomb->IsArmed());
    Seconds(0.2f);
    EXPECT_TRUE(bomb->IsArmed());
    EXPECT_TRUE(RangeShown(bomb));
}

TEST_F(Hazards, ABombWhoseFuseStartsShortIsArmedFromItsFirstEvaluation) {
    BombBall* bomb = MakeBomb({0, 0});
    bomb->LifeTime = Arm();
    bomb->Init(0);
    EXPECT_TRUE(bomb->IsArmed());
    EXPECT_TRUE(RangeShown(bomb));
    bomb->LifeTime = 15;
}

TEST_F(Hazards, ADoubleTapWithinTheWindowDefusesAndASingleOrSlowOneDoesNot) {
    const float window = Config().doubleClickTime;
    struct Case {
        const char* name;
        int taps;
        float gap;  // seconds between the taps
        bool defused;
    };
    const Case cases[] = {
        {"one tap", 1, 0, false},
        {"two quick taps", 2, window * 0.5f, true},
        {"two taps just inside", 2, window - 0.05f, true},
        {"two slow taps", 2, window + 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BombBall* bomb = MakeBomb({0, 0});
        for (int i = 0; i < c.taps; ++i) {
            if (i > 0) Seconds(c.gap);
            // A real finger: the hand finds the bomb by its pick circle.
            Down(bomb->Position());
            Up(bomb->Position());
        }
        EXPECT_EQ(bomb->IsSafe(), c.defused);
        if (c.defused) {
            EXPECT_FALSE(RangeShown(bomb));
            EXPECT_FALSE(bomb->bombFlash->gameObject()->ActiveSelf());
            EXPECT_TRUE(bomb->safeImg->ActiveSelf());
        }
        bomb->Remove();
    }
}

TEST_F(Hazards, DefusingHoldsTheFuseFiveSecondsThenItBurnsOnFromWhereItWas) {
    BombBall* bomb = MakeBomb({0, 0});
    bomb->currentLifeTime = Arm() + 1;  // unarmed, one second from arming
    bomb->Click();
    bomb->Click();
    ASSERT_TRUE(bomb->IsSafe());
    float held = bomb->CurrentLife();
    Seconds(4.9f);
    EXPECT_TRUE(bomb->IsSafe());
    EXPECT_FLOAT_EQ(bomb->CurrentLife(), held);
    // A tap while defused changes nothing.
    bomb->Click();
    bomb->Click();
    Seconds(0.2f);
    EXPECT_FALSE(bomb->IsSafe());
    EXPECT_NEAR(bomb->CurrentLife(), held, 0.2f);
    EXPECT_FALSE(bomb->IsArmed());
    Seconds(1.1f);
    EXPECT_TRUE(bomb->IsArmed());
    // Defused again, once it burns on it is armed at once: its fuse is already short.
    bomb->Click();
    bomb->Click();
    ASSERT_TRUE(bomb->IsSafe());
    EXPECT_FALSE(bomb->IsArmed());
    Seconds(5.05f);
    EXPECT_FALSE(bomb->IsSafe());
    EXPECT_TRUE(bomb->IsArmed());
    EXPECT_TRUE(RangeShown(bomb));
    // And it takes a double tap again.
    bomb->Click();
    Seconds(Config().doubleClickTime + 0.1f);
    bomb->Click();
    EXPECT_FALSE(bomb->IsSafe());
}

TEST_F(Hazards, TheBlastKillsOnlyReadyDucksStillInsideAndTakesTheBombAway) {
    game->currentGameMode = ConfigData::GameMode::LeisureMode;  // drownings do not end this game
    game->GameOver();
    game->GameInit();
    game->GameStart();
    waves->StopRun();
    BombBall* bomb = MakeBomb({0, 0});
    DuckBall* inside = StillDuck("Duck_1-1", {1.0f, 0});
    DuckBall* leaves = StillDuck("Duck_1-2", {-1.0f, 0.5f});
    DuckBall* outside = StillDuck("Duck_1-3", {0, 3.5f});
    // In the circle but still entering (held there: stopped, it never becomes ready).
    auto* entering = Make<DuckBall>("Duck_2-1", {0, -1.2f}, 0, false);
    entering->StopRun();
    bomb->currentLifeTime = Arm() - 0.1f;
    Frames(3);
    ASSERT_TRUE(bomb->IsArmed());
    EXPECT_TRUE(bomb->dangerRange->Contains(inside));
    EXPECT_TRUE(bomb->dangerRange->Contains(leaves));
    EXPECT_FALSE(bomb->dangerRange->Contains(outside));
    EXPECT_FALSE(bomb->dangerRange->Contains(entering));
    // One swims out of the circle before the fuse ends.
    leaves->gameObject()->SetWorldPosition({-4.0f, 5.5f});
    Frames(2);
    EXPECT_FALSE(bomb->dangerRange->Contains(leaves));
    ASSERT_FALSE(entering->IsReady());
    LeisureControl* leisure = LeisureControl::Instance();
    int drownedBefore = leisure->DieDuckCount();
    Seconds(Arm());
    EXPECT_TRUE(registry->Bodies<BombBall>().empty());
    EXPECT_EQ(leisure->DieDuckCount() - drownedBefore, 1);
    auto alive = [&](DuckBall* d) {
        for (DuckBall* live : registry->DuckBalls())
            if (live == d) return true;
        return false;
    };
    EXPECT_FALSE(alive(inside));
    EXPECT_TRUE(alive(leaves));
    EXPECT_TRUE(alive(outside));
    EXPECT_TRUE(alive(entering));
}

TEST_F(Hazards, ABlastThatDrownsADuckEndsAnEndlessGameWithTheBombLeftInThePond) {
    BombBall* bomb = MakeBomb({0, 0});
    StillDuck("Duck_1-1", {1.0f, 0});
    StillDuck("Duck_1-2", {-1.0f, 0});
    bomb->currentLifeTime = 0.05f;
    Frames(10);
    EXPECT_FALSE(game->IsRun());
    EXPECT_FALSE(game->IsOver());  // the game-over menu's moment: not over for good yet
    ASSERT_EQ(registry->Bodies<BombBall>().size(), 1u);
    EXPECT_EQ(registry->Bodies<BombBall>().front(), bomb);
    EXPECT_FALSE(bomb->IsRun());
    // The second duck is spared: the first death ended the game.
    EXPECT_EQ(registry->DuckCount(), 2);
    game->GameOver();
    EXPECT_TRUE(registry->Bodies<BombBall>().empty());
}

TEST_F(Hazards, ADefusedBombIsClearedByARingOfItsLevelDroppedOnIt) {
    BombBall* bomb = MakeBomb({-1.5f, 0});
    auto* ring = Make<RingBall>("Ring_1", {1.5f, -2});
    ring->UpdateSpeed({0, 0});
    // Burning: the drop is refused and the ring only lands.
    Drag(ring->Position(), bomb->Position());
    Up(bomb->Position());
    EXPECT_EQ(registry->Bodies<BombBall>().size(), 1u);
    EXPECT_EQ(registry->RingCount(), 1);
    Seconds(0.3f);
    bomb->Click();
    bomb->Click();
    ASSERT_TRUE(bomb->IsSafe());
    Vec2 from = ring->Position();
    Drag(from, bomb->Position());
    Up(bomb->Position());
    Frames(2);
    EXPECT_TRUE(registry->Bodies<BombBall>().empty());
    EXPECT_EQ(registry->RingCount(), 0);
}

TEST_F(Hazards, TheBigUniversalRingClearsBurningBombsInItsCircle) {
    MakeBomb({-1.0f, 0});
    auto* big = Make<RingBall>("Ring_UniveBig", {1.5f, -3});
    big->UpdateSpeed({0, 0});
    Drag(big->Position(), {0.2f, 0});
    Frames(2);
    Up({0.2f, 0});
    Frames(2);
    EXPECT_TRUE(registry->Bodies<BombBall>().empty());
    EXPECT_EQ(registry->RingCount(), 0);
}

TEST_F(Hazards, AMeteoriteFallsAtItsHeightOverItsTimeAndCollectsInItsLastMoments) {
    // The example of the rule: 6 units of fall in 2 s is 3 units a second, collecting in the last 0.5 s.
    MeteoriteBall* m = MakeMeteorite({0.5f, -1.0f});
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->obj, nullptr);
    EXPECT_NEAR(m->moveSpeed, m->obj->localPosition.y / m->moveTime, 1e-4f);
    EXPECT_FLOAT_EQ(m->obj->localScale.x, 2);
    EXPECT_FLOAT_EQ(m->shadowObj->localScale.x, 0);
    m->moveTime = 2;
    m->obj->localPosition.y = 6;
    m->moveSpeed = 3;
    m->scaleSpeed = 0.5f;
    DuckBall* under = StillDuck("Duck_1-1", {0.7f, -1.0f});
    Seconds(1.4f);
    EXPECT_NEAR(m->obj->localPosition.y, 6 - 3 * 1.4f, 0.06f);
    EXPECT_NEAR(m->obj->localScale.x, 2 - 0.5f * 1.4f, 0.02f);
    EXPECT_NEAR(m->shadowObj->localScale.x, 0.5f * 1.4f, 0.02f);
    EXPECT_FALSE(m->dangerRange->gameObject()->ActiveSelf());
    Seconds(0.2f);  // 1.6 s: below 1.5 units, the circle collects (the duck was there already)
    EXPECT_TRUE(m->dangerRange->gameObject()->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(m->dangerRange->Contains(under));
    Seconds(0.5f);
    // The duck under it drowned and halted the endless game; the meteorite stays until the pond is cleared.
    EXPECT_FALSE(game->IsRun());
    EXPECT_EQ(registry->Bodies<MeteoriteBall>().size(), 1u);
    EXPECT_FALSE(m->isRun);
    game->GameOver();
    EXPECT_TRUE(registry->Bodies<MeteoriteBall>().empty());
}

// The blast that ended the endless game is over once the player revives: the game goes on, and the bomb
// or meteorite left in the pond does not go off again on the duck it drowned.
TEST_F(Hazards, ARevivedGameGoesOnWithoutTheHazardWhoseBlastEndedIt) {
    for (bool meteorite : {false, true}) {
        SCOPED_TRACE(meteorite ? "meteorite" : "bomb");
        DuckBall* duck = StillDuck("Duck_1-1", {1.0f, 0});
        if (meteorite) {
            MeteoriteBall* m = MakeMeteorite({1.0f, 0});
            ASSERT_TRUE(m && m->obj);
            m->obj->localPosition.y = 1.0f;  // already collecting, down in a moment
        } else {
            MakeBomb({0, 0})->currentLifeTime = 0.05f;
        }
        Seconds(2);
        ASSERT_FALSE(game->IsRun()) << "the blast did not end the game";
        game->GameRevive();
        Seconds(1);
        EXPECT_TRUE(game->IsRun()) << "the revived game ended again";
        EXPECT_TRUE(registry->Bodies<BombBall>().empty());
        EXPECT_TRUE(registry->Bodies<MeteoriteBall>().empty());
        ASSERT_EQ(registry->DuckCount(), 1);
        EXPECT_EQ(registry->DuckBalls().front(), duck);
        game->GameOver();
        game->GameInit();
        game->GameStart();
        waves->StopRun();
    }
}

TEST_F(Hazards, AHiddenCircleShownOverABodyCountsItAsEntering) {
    BombBall* bomb = MakeBomb({0, 0});
    DuckBall* duck = StillDuck("Duck_1-1", {0.8f, 0});
    Frames(3);
    EXPECT_FALSE(bomb->dangerRange->Contains(duck));  // hidden: it lists nothing
    bomb->currentLifeTime = Arm();
    Frames(3);
    EXPECT_TRUE(bomb->dangerRange->Contains(duck));
}

}  // namespace
}  // namespace fm::test
