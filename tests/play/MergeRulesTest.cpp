// What a drop is allowed to do, and what each merge, break and fission leaves in the pond.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/MeteoriteBall.h"

namespace fm::test {
namespace {

using MergeRules = PlayTest;

// Each row makes a fresh pair four units apart and asks the target through CheckIsCanMerge, with
// the held body as argument. The question is not symmetric: Duck_2-1 accepts Ring_2, while Ring_1
// refuses Duck_1-1. A new row must therefore name the body under the finger first.
TEST_F(MergeRules, TheMergeTableAsTheBodyUnderTheFingerDecidesIt) {
    StartEndless();
    struct Case {
        const char* target;
        const char* held;
        bool tentacle;  // the target duck carries a tentacle
        bool allowed;
    };
    const Case cases[] = {
        // ring on ring: equal, both plain, below the top level
        {"Ring_2", "Ring_2", false, true},
        {"Ring_3", "Ring_3", false, true},
        {"Ring_1", "Ring_2", false, false},
        {"Ring_4", "Ring_4", false, false},  // at maxLevel
        {"Ring_1", "Ring_Unive", false, false},
        {"Ring_Unive", "Ring_1", false, false},
        {"Ring_Unive", "Ring_Unive", false, false},
        // ring on duck: its level, or universal, which also beats a tentacle
        {"Duck_2-1", "Ring_2", false, true},
        {"Duck_3-2", "Ring_2", false, false},
        {"Duck_1-3", "Ring_2", false, false},
        {"Duck_2-1", "Ring_2", true, false},
        {"Duck_3-1", "Ring_Unive", false, true},
        {"Duck_2-3", "Ring_Unive", true, true},
        {"Duck_4-1", "Ring_UniveBig", false, true},
        // the prop duck takes any level-1 or universal ring
        {"Duck_Prop", "Ring_1", false, true},
        {"Duck_Prop", "Ring_1", true, true},
        {"Duck_Prop", "Ring_Unive", false, true},
        {"Duck_Prop", "Ring_2", false, false},
        // nothing accepts a duck
        {"Ring_1", "Duck_1-1", false, false},
        {"Duck_1-1", "Duck_1-1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " <- " + c.held + (c.tentacle ? " (tentacle)" : ""));
        Ball* target = Make(c.target, {-2, 0});
        Ball* held = Make(c.held, {2, 0});
        // An ASSERT rather than an EXPECT, because both pointers are dereferenced right after; it
        // ends the whole test, not just this row.
        ASSERT_TRUE(target && held);
        // The cast is unchecked, so a row may set `tentacle` only when its target is a duck.
        if (c.tentacle) static_cast<DuckBall*>(target)->InitTentacle(true);
        EXPECT_EQ(target->CheckIsCanMerge(held), c.allowed);
        // Both bodies leave the pond before the next row, so rows don't pile up or push each other
        // about.
        target->Remove();
        held->Remove();
    }
}

// The table above allows Ring_2 on Ring_2, so the BeAbsorb call is the one thing here that can
// turn the answer to no. The check follows it without a frame between, so the refusal has to hold
// from the call itself.
TEST_F(MergeRules, ARingBeingAbsorbedAcceptsNoRing) {
    StartEndless();
    auto* target = Make<RingBall>("Ring_2", {-2, 0});
    auto* held = Make<RingBall>("Ring_2", {2, 0});
    target->BeAbsorb({0, 0}, 1);
    EXPECT_FALSE(target->CheckIsCanMerge(held));
}

TEST_F(MergeRules, ABombTakesARingOfItsLevelOnlyDefusedAndAUniversalRingAlways) {
    StartEndless();
    auto* bomb = Make<BombBall>("Bomb", {-2, 0});
    ASSERT_NE(bomb, nullptr);
    // The rows below rely on this level: Ring_1 stands for "its level" and Ring_2 for "another
    // level". If the template's level changed, they would test something else, so the test stops
    // here.
    ASSERT_EQ(bomb->Level(), 1);
    struct Case {
        const char* held;
        bool defused;
        bool allowed;
    };
    const Case cases[] = {
        {"Ring_1", false, false}, {"Ring_1", true, true},          // its level: only once defused
        {"Ring_2", false, false}, {"Ring_2", true, false},         // another level never
        {"Ring_Unive", false, true}, {"Ring_Unive", true, true},   // universal rings always
        {"Ring_UniveBig", false, true},
        {"Duck_1-1", true, false},                                 // nothing but a ring
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + (c.defused ? " on a defused bomb" : " on a burning bomb"));
        // One bomb serves all rows, so its state is set anew each time. Without the reset, the
        // defusing done for the second row would carry over into the third, which needs a burning
        // bomb.
        bomb->ResetBomb(false);
        if (c.defused) bomb->DoubleClickBomb();
        Ball* held = Make(c.held, {2, 0});
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(bomb->CheckIsCanMerge(held), c.allowed);
        held->Remove();
    }
}

TEST_F(MergeRules, ClearingABombTakesBombAndRingAndScoresNothingInEndless) {
    StartEndless();
    auto* bomb = Make<BombBall>("Bomb", {-2, 0});
    auto* ring = Make<RingBall>("Ring_Unive", {2, 0});
    // The ring is the one that acts and the bomb is its argument. No frame runs before the checks,
    // so both bodies must be out of the registry by the time MergeBomb returns.
    ring->MergeBomb(bomb);
    EXPECT_TRUE(registry->Bodies<BombBall>().empty());
    EXPECT_TRUE(registry->RingBalls().empty());
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->MergeDuckCount(), 0);
    EXPECT_EQ(combo->comboCount, 0);
}

TEST_F(MergeRules, TwoRingsMergeIntoTheNextLevelAtTheTargetsPlaceAndHeading) {
    StartEndless();
    struct Case {
        const char* name;
        Vec2 at;           // where the target ring stands
        bool partlyOutside;  // its circle crosses the left wall
    };
    const float left = walls->LeftWallPos().x;
    const Case cases[] = {{"in open water", {-1.0f, 1.5f}, false}, {"at the left wall", {left + 0.2f, 1.5f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two headings differ, 135 for the target and 0 for the held ring, so the heading
        // check further down shows which of them the new ring took over.
        auto* other = Make<RingBall>("Ring_2", c.at, 135);
        auto* held = Make<RingBall>("Ring_2", {2, -3}, 0);
        other->gameObject()->SetWorldPosition(c.at);  // wherever the physics put it meanwhile
        int scoreBefore = game->Score(), comboBefore = combo->comboCount;
        // The held ring goes first and the target second; the place and heading of the result come
        // from the second.
        game->MergeRing(held, other);
        EXPECT_EQ(CountOf(registry->RingBalls(), "Ring_2"), 0);
        // The merge pops where the new ring comes: stars burst there.
        RunFrames(*app, 2);
        // The effect must be active and within 0.01 of the target's own place. That holds for the
        // wall case too, although the new ring itself is expected further in.
        bool popped = false;
        for (GameObject* effect : game->effectContainer->Children())
            popped |= effect->Name() == "StarParticle" && effect->ActiveSelf() && (effect->WorldPosition() - c.at).Length() < 0.01f;
        EXPECT_TRUE(popped);
        ASSERT_TRUE(RunUntil(*app, [&] { return CountOf(registry->RingBalls(), "Ring_3") == 1; }, 120));
        RingBall* made = registry->RingBalls().front();
        EXPECT_EQ(registry->RingCount(), 1);
        EXPECT_TRUE(made->IsReady());
        EXPECT_EQ(made->initAngleDir, 135);
        Vec2 expected = c.at;
        // A ring that would cross the wall is moved in until its centre is 1.2 radii from it,
        // which leaves a gap of 0.2 radius. With a radius of 0.5, for example, a target at left +
        // 0.2 gives a ring at left + 0.6. The height stays as it was.
        if (c.partlyOutside) expected.x = left + made->Radius() * 1.2f;
        EXPECT_NEAR(made->Position().x, expected.x, 0.08f);
        EXPECT_NEAR(made->Position().y, expected.y, 0.08f);
        // A ring merge scores nothing and is no rescue.
        EXPECT_EQ(game->Score(), scoreBefore);
        EXPECT_EQ(combo->comboCount, comboBefore);
        // The next round expects a ring count of 1 and takes the front of the list as the new
        // ring, so this one has to go.
        made->Remove();
    }
}

TEST_F(MergeRules, ARingOnADuckRescuesItForItsLevelInEitherOrder) {
    StartEndless();
    struct Case {
        const char* duck;
        const char* ring;
        bool ringHeld;  // the ring is the first argument
        int score;
    };
    // The score follows the duck's level, not the ring's: the universal ring on Duck_3-3 gives 3.
    const Case cases[] = {{"Duck_4-1", "Ring_4", true, 4}, {"Duck_1-2", "Ring_1", false, 1}, {"Duck_3-3", "Ring_Unive", true, 3}};
    int rescues = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duck);
        Ball* duck = Make(c.duck, {-2, 0});
        Ball* ring = Make(c.ring, {2, 0});
        int scoreBefore = game->Score(), rescuedBefore = game->MergeDuckCount();
        if (c.ringHeld) game->MergeDuckRing(ring, duck);
        else game->MergeDuckRing(duck, ring);
        ++rescues;
        EXPECT_EQ(game->Score() - scoreBefore, c.score);
        EXPECT_EQ(game->MergeDuckCount() - rescuedBefore, 1);
        // The combo is not reset between rows, so it reads 1, 2 and 3 in turn, whereas score and
        // rescues are compared as differences. The chain must not run out while the next pair is
        // being made.
        EXPECT_EQ(combo->comboCount, rescues);  // each a step of one chain
        // Each rescue refills the combo time to its full length. The values can be equal because
        // no frame has run since the merge to count it down.
        EXPECT_FLOAT_EQ(combo->comboTime, combo->comboWaitTime);
        EXPECT_EQ(registry->DuckCount(), 0);
        EXPECT_EQ(registry->RingCount(), 0);
    }
}

TEST_F(MergeRules, BreakingARingGivesTwoOfTheLevelBelowWithOppositeHeadings) {
    StartEndless();
    auto* one = Make<RingBall>("Ring_1", {0, 0}, 40);
    EXPECT_FALSE(game->BreakRing(one));
    // A few frames pass so that a break which only took effect later would show in the count.
    Frames(5);
    EXPECT_EQ(registry->RingCount(), 1);
    EXPECT_TRUE(one->IsRun());
    one->Remove();

    auto* three = Make<RingBall>("Ring_3", {1, 2}, 60);
    // Taken before the break, since the ring may be gone afterwards; both halves must appear
    // within 0.3 of this point.
    Vec2 p = three->Position();
    EXPECT_TRUE(game->BreakRing(three));
    ASSERT_TRUE(RunUntil(*app, [&] { return CountOf(registry->RingBalls(), "Ring_2") == 2; }, 120));
    EXPECT_EQ(registry->RingCount(), 2);
    int a = registry->RingBalls()[0]->initAngleDir, b = registry->RingBalls()[1]->initAngleDir;
    // A heading of 60 gives one half 60 and the other -60. Taking the smaller and the larger keeps
    // the check independent of the order in which the halves were registered.
    EXPECT_EQ(std::min(a, b), -60);
    EXPECT_EQ(std::max(a, b), 60);
    for (RingBall* half : registry->RingBalls()) {
        EXPECT_TRUE(half->IsReady());
        EXPECT_LT(Vec2::Distance(half->Position(), p), 0.3f);
    }
    EXPECT_EQ(game->Score(), 0);
}

TEST_F(MergeRules, FissionReplacesADuckByASmallerOneUnlessATentacleTakesIt) {
    StartEndless();
    struct Case {
        const char* name;
        bool isCreateL1Duck;
        int level;
        bool tentacle;
        const char* expectedMain;  // nullptr: the duck stays
        float mainDx;
    };
    const Case cases[] = {
        {"to level 2", false, 2, false, "Duck_2-1", 0},
        {"to level 2 with a level-1 duck", true, 2, false, "Duck_2-1", -1},
        {"to its own level", false, -1, false, "Duck_4-1", 0},
        {"with a tentacle", true, 2, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* duck = Make<DuckBall>("Duck_4-2", {0, 1}, 30);
        if (c.tentacle) duck->InitTentacle(true);
        Vec2 p = duck->Position();
        // A level of -1 keeps the duck's own level, so Duck_4-2 becomes Duck_4-1. With the extra
        // level-1 duck the two part sideways, the main one to x - 1 and the small one to x + 1.
        game->FissionDuck(duck, c.isCreateL1Duck, c.level);
        Frames(1);
        if (!c.expectedMain) {
            // The tentacle is used up in place of the duck, which stays and keeps running. The
            // second count, ten frames later, would catch a replacement that arrives late.
            EXPECT_FALSE(duck->IsHasTentacle());
            EXPECT_EQ(registry->DuckCount(), 1);
            EXPECT_TRUE(duck->IsRun());
            Frames(10);
            EXPECT_EQ(registry->DuckCount(), 1);
            duck->Remove();
            continue;
        }
        int expectedCount = c.isCreateL1Duck ? 2 : 1;
        // The old duck alone would also make a count of 1, so it is the id checks below that prove
        // it was replaced.
        ASSERT_TRUE(RunUntil(*app, [&] { return registry->DuckCount() == expectedCount; }, 120));
        Frames(1);
        EXPECT_EQ(registry->DuckCount(), expectedCount);
        // The loop walks a copy of the list, because Remove takes ducks out of the registry while
        // it runs.
        for (DuckBall* made : std::vector<DuckBall*>(registry->DuckBalls())) {
            bool isL1 = c.isCreateL1Duck && made->id == "Duck_1-1";
            if (!isL1) {
                EXPECT_EQ(made->id, c.expectedMain);
            }
            float dx = isL1 ? 1.0f : c.mainDx;
            EXPECT_NEAR(made->Position().x, p.x + dx, 0.1f) << made->id;
            EXPECT_NEAR(made->Position().y, p.y, 0.1f) << made->id;
            EXPECT_EQ(made->initAngleDir, 30) << made->id;
            EXPECT_TRUE(made->IsReady()) << made->id;
            made->Remove();
        }
        // A fission is no rescue by itself.
        EXPECT_EQ(game->Score(), 0);
        EXPECT_EQ(game->MergeDuckCount(), 0);
    }
}

class Meteorites : public PlayTest {
protected:
    // A bare meteorite waits in the pool, so the creation completes at once, without loading the template.
    MeteoriteBall* StockMeteorite() {
        // The name has to match the one the tests pass to CreateBall and IdleCount, as the pooled
        // object is looked up by it.
        GameObject* o = app->GetScene().CreateObject("Meteorite");
        auto* m = o->AddBehaviour<MeteoriteBall>();
        ObjectPool::Instance()->push(o);
        return m;
    }
};

TEST_F(Meteorites, WithNoDucksNothingIsCreated) {
    StartEndless();
    StockMeteorite();
    game->CreateBall("Meteorite", Ball::BallType::Meteorite);
    Frames(5);
    EXPECT_TRUE(registry->Bodies<MeteoriteBall>().empty());
    // The stocked meteorite is still idle, so the empty registry doesn't merely hide a creation
    // that is under way.
    EXPECT_EQ(ObjectPool::Instance()->IdleCount("Meteorite"), 1u);
}

TEST_F(Meteorites, ItFallsOnAReadyDuckOrDeepInsideThePond) {
    StartEndless();
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "a ready duck" : "ducks still entering");
        StockMeteorite();
        auto* duck = Make<DuckBall>("Duck_1-1", {1.5f, -2.5f}, 0, ready);
        if (!ready) {
            // Two units outside the left wall, so that the frame run next doesn't make the duck
            // ready; the ASSERT confirms it before the case goes on.
            duck->gameObject()->SetWorldPosition({walls->LeftWallPos().x - 2, 0});
            Frames(1);
            ASSERT_FALSE(duck->IsReady());
        }
        // Read directly before the creation with no frame between, which is why the target can be
        // compared to within 1e-4.
        Vec2 at = duck->Position();
        game->CreateBall("Meteorite", Ball::BallType::Meteorite);
        ASSERT_EQ(registry->Bodies<MeteoriteBall>().size(), 1u);
        MeteoriteBall* m = registry->Bodies<MeteoriteBall>().front();
        EXPECT_TRUE(m->isRun);
        if (ready) {
            EXPECT_NEAR(m->targetPos.x, at.x, 1e-4f);
            EXPECT_NEAR(m->targetPos.y, at.y, 1e-4f);
        } else {
            // 5 units in from each wall; the pond is narrower than 10, so across it that is the middle strip.
            auto within = [](float v, float a, float b) { return v >= std::min(a, b) - 1e-4f && v <= std::max(a, b) + 1e-4f; };
            // With walls at -4.5 and 4.5 the limits would be 0.5 and -0.5, the wrong way round, so
            // `within` sorts them before comparing.
            EXPECT_TRUE(within(m->targetPos.x, walls->LeftWallPos().x + 5, walls->RightWallPos().x - 5)) << m->targetPos.x;
            EXPECT_TRUE(within(m->targetPos.y, walls->DownWallPos().y + 5, walls->TopWallPos().y - 5)) << m->targetPos.y;
        }
        // Both go before the second round, which needs a single meteorite in the registry and no
        // ready duck left to aim at.
        m->Remove();
        duck->Remove();
    }
}

}  // namespace
}  // namespace fm::test
