// Equipment bodies: whom each kind picks, its cooldown, what its use does, and the bullets' flight.
#include <gtest/gtest.h>

#include <algorithm>

#include "EquipFixture.h"
#include "game/bodies/FishingNetEquip.h"
#include "game/bodies/FissionEquip.h"
#include "game/bodies/FreezeEquip.h"
#include "game/bodies/HealthEquip.h"
#include "game/bodies/RingBall.h"
#include "game/bodies/ShootEquip.h"
#include "game/bodies/ShootRingEquip.h"

namespace fm::test {
namespace {

// Far corners of the pond: bodies here are outside every detection circle near the centre.
constexpr Vec2 kFar{-3.2f, -6.0f};

// A vector of DuckBall pointers does not convert to one of Ball pointers, so the elements are
// copied one by one, in the same order. The pointers own nothing.
std::vector<Ball*> AsBalls(const std::vector<DuckBall*>& ducks) { return {ducks.begin(), ducks.end()}; }

// Goes through the whole list instead of stopping at the first mark, so that a second marked duck
// fails the test. The result is -1 if no duck is marked.
int ShotIndex(const std::vector<DuckBall*>& ducks) {
    int shot = -1;
    for (size_t i = 0; i < ducks.size(); ++i)
        if (ducks[i]->IsBeShootTarget()) {
            EXPECT_EQ(shot, -1) << "two ducks were marked as targets";
            shot = static_cast<int>(i);
        }
    return shot;
}

// Compares pointers without looking into the duck, so it also works for one already given back to
// the pool.
bool InPond(BallControl* registry, const DuckBall* duck) {
    return std::find(registry->DuckBalls().begin(), registry->DuckBalls().end(), duck) != registry->DuckBalls().end();
}

struct Choice {
    const char* name;
    const char* equip;
    int value;  // the kind's own value set before the use (duck level, rings loaded)
    std::vector<std::pair<int, float>> ducks;  // level, life; listed in this order
    std::vector<int> alreadyShot;              // indexes marked as someone's target beforehand
    int expected;                              // index shot at, -1 for none
};

class EquipChoiceTest : public EquipTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(EquipChoiceTest, PicksItsDuck) {
    const Choice& c = GetParam();
    EquipBall* equip = MakeEquip(c.equip, {0, 0});
    // The value goes where the kind keeps it; a cast to another kind gives null and its branch is
    // skipped.
    if (auto* s = dynamic_cast<ShootEquip*>(equip)) s->damageLevel = c.value;
    if (auto* f = dynamic_cast<FissionEquip*>(equip)) f->damageLevel = c.value;
    auto* gun = dynamic_cast<ShootRingEquip*>(equip);
    if (gun) {
        // Raised to the largest load in the table before loading, so that the nine-ring case is
        // not held back by the gun's own total.
        gun->bulletTotal = 9;
        gun->AddBullet(c.value);
    }
    std::vector<DuckBall*> ducks;
    for (size_t i = 0; i < c.ducks.size(); ++i) {
        auto [level, life] = c.ducks[i];
        std::string id = "Duck_" + std::to_string(level) + "-1";
        ducks.push_back(StillDuck(id, {-3.0f + 1.5f * static_cast<float>(i), 6.0f}, life));
    }
    // The marks are set before the use, so that the equipment meets them, and cleared after it, so
    // that ShotIndex finds the new one alone. With lives 4, 2, 3 and index 1 marked, the least
    // life left is 3, at index 2.
    for (int i : c.alreadyShot) ducks[i]->BeShoot(30);
    UseWith(equip, AsBalls(ducks));
    for (int i : c.alreadyShot) ducks[i]->isBeShootTarget = false;  // only the new mark counts below
    EXPECT_EQ(ShotIndex(ducks), c.expected);
    // A use that fires waits for its bullet; one that does not ends at once and cools down again.
    if (c.expected < 0) {
        EXPECT_FALSE(equip->isUseSkill);
    }
    RunUntil(*app, [&] { return !equip->isUseSkill; });
    // The cooldown has just started again from cd; the tolerance of 0.05 s allows for a few frames
    // of it having passed.
    EXPECT_NEAR(equip->cdTime, equip->cd, 0.05f);
}

// A ring gun pays a duck's level in rings: with 2 loaded, level 3 is out of reach and level 2 is
// taken ahead of level 1. Between equal levels the shorter life wins, as with lives 6 and 2. The
// name field becomes the test name, so it must be unique and hold nothing but letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EquipChoiceTest,
    ::testing::Values(
        Choice{"ShooterTakesTheLeastLifeOfItsLevel", "ShootEquip", 2, {{3, 1}, {2, 5}, {2, 3}}, {}, 2},
        Choice{"ShooterIgnoresOtherLevels", "ShootEquip", 2, {{1, 1}, {1, 2}}, {}, -1},
        Choice{"ShooterSkipsADuckAlreadyTargeted", "ShootEquip", 1, {{1, 4}, {1, 2}, {1, 3}}, {1}, 2},
        Choice{"RingGunWithTwoRingsTakesLevelTwo", "ShootRingEquip", 2, {{3, 1}, {2, 5}, {1, 9}}, {}, 1},
        Choice{"RingGunWithTwoRingsLeavesLevelThree", "ShootRingEquip", 2, {{3, 1}}, {}, -1},
        Choice{"RingGunWithNineRingsStopsAtLevelFour", "ShootRingEquip", 9, {{4, 6}, {4, 2}}, {}, 1},
        Choice{"RingGunEmptyDoesNothing", "ShootRingEquip", 0, {{1, 1}}, {}, -1},
        Choice{"SplitterTakesTheHighestLevel", "FissionEquip", 1, {{2, 1}, {3, 1}, {4, 1}, {3, 1}}, {}, 2},
        Choice{"SplitterLeavesLevelOne", "FissionEquip", 1, {{1, 1}, {1, 1}}, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquipTest, ShooterRescuesADuckInReachWithABulletThatThenVanishes) {
    auto* shooter = MakeEquip<ShootEquip>("ShootEquip", {0, -2});
    // The duck is about 1.4 units from the shooter and is not handed over with UseWith, so here
    // the detection circle has to find it by itself.
    DuckBall* duck = StillDuck("Duck_1-1", {1.0f, -1.0f}, 20);
    int score = game->Score();
    shooter->cdTime = 0.3f;
    ASSERT_TRUE(RunUntil(*app, [&] { return !InPond(registry, duck); }, 120));
    EXPECT_GT(game->Score(), score);
    RunUntil(*app, [&] { return BulletCount() == 0; }, 60);
    EXPECT_EQ(BulletCount(), 0);
    EXPECT_FALSE(shooter->isUseSkill);
}

TEST_F(EquipTest, CooldownWaitsWhileTheBodyIsHeld) {
    auto* shooter = MakeEquip<ShootEquip>("ShootEquip", {0, 0});
    Frames(3);
    float before = shooter->cdTime;
    shooter->Select();
    Seconds(1);
    EXPECT_FLOAT_EQ(shooter->cdTime, before);
    shooter->UnSelect();
    // Six frames at 60 a second make the 0.1 s expected below, counted from the value kept while
    // the body was held.
    Frames(6);
    EXPECT_NEAR(shooter->cdTime, before - 0.1f, 0.01f);
}

TEST_F(EquipTest, RingGunSpendsTheDucksLevelInRings) {
    auto* gun = MakeEquip<ShootRingEquip>("ShootRingEquip", {0, -2}, 1);
    gun->AddBullet(5);
    ASSERT_TRUE(gun->isBulletEnough);
    EXPECT_FALSE(gun->isShowRingRange) << "a full gun stops drawing rings in";
    DuckBall* duck = StillDuck("Duck_3-1", {1.0f, -1.0f}, 20);
    UseWith(gun, {duck});
    ASSERT_TRUE(RunUntil(*app, [&] { return !InPond(registry, duck); }, 120));
    // 5 rings less 3 for the level-3 duck leave 2. Taking another 5 off then stops at 0 instead of
    // going to -3.
    EXPECT_EQ(gun->bulletCount, 2);
    gun->RemoveBullet(5);
    EXPECT_EQ(gun->bulletCount, 0);
    EXPECT_TRUE(gun->isShowRingRange) << "an empty gun reloads";
}

TEST_F(EquipTest, RingGunLoadsPlainLevelOneRingsOnly) {
    auto* gun = MakeEquip<ShootRingEquip>("ShootRingEquip", {0, 0});
    // The rings lie far from the gun, so its circle does not draw them in and the count changes
    // through the direct AddRing calls alone.
    auto* plain = Make<RingBall>("Ring_1", kFar, 0, true, true);
    auto* big = Make<RingBall>("Ring_2", kFar, 0, true, true);
    auto* universal = Make<RingBall>("Ring_Unive", kFar, 0, true, true);
    gun->AddRing(big);
    gun->AddRing(universal);
    EXPECT_EQ(gun->bulletCount, 0);
    gun->AddRing(plain);
    EXPECT_EQ(gun->bulletCount, 1);
    EXPECT_TRUE(plain->IsBeAbsorb());
}

TEST_F(EquipTest, SplitterSplitsADuckIntoLevelOneAndOneLevelLower) {
    auto* splitter = MakeEquip<FissionEquip>("FissionEquip", {0, -2});
    DuckBall* duck = StillDuck("Duck_3-1", {1.0f, -1.0f}, 20);
    UseWith(splitter, {duck});
    ASSERT_TRUE(RunUntil(*app, [&] { return !InPond(registry, duck); }, 120));
    // Creating a body is a task that may take some frames. The levels are sorted afterwards
    // because the registry's order is not part of what is checked.
    Frames(10);
    std::vector<int> levels;
    for (DuckBall* d : registry->DuckBalls()) levels.push_back(d->Level());
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
}

class HealthEquipTest : public EquipTest {
protected:
    HealthEquipTest() {
        // The hooks are static and capture this fixture, so the destructor has to reset them;
        // otherwise a later healer would call into a fixture that is gone.
        HealthEquip::hitPoints.isBelowLimit = [this] { return hurt; };
        HealthEquip::hitPoints.heal = [this](int v, Vec2) { healed += v; };
    }
    ~HealthEquipTest() override { HealthEquip::hitPoints = {}; }
    bool hurt = false;
    int healed = 0;
};

TEST_F(HealthEquipTest, AtFullHitPointsTheRingsAreLeftAlone) {
    auto* healer = MakeEquip<HealthEquip>("HealthEquip", {0, 0});
    auto* ring = Make<RingBall>("Ring_1", kFar, 0, true, true);
    UseWith(healer, {ring});
    EXPECT_FALSE(ring->IsBeAbsorb());
    EXPECT_EQ(healed, 0);
    EXPECT_FALSE(healer->isUseSkill);
}

TEST_F(HealthEquipTest, HurtItDrawsInTheNearestPlainRingForOneHitPoint) {
    auto* healer = MakeEquip<HealthEquip>("HealthEquip", {0, 0});
    hurt = true;
    // The distances to the healer are about 6.7, 6.5 and 5.4 in the order listed. The expected
    // ring comes last, so list order cannot explain the pick.
    auto* far = Make<RingBall>("Ring_1", {3, 6}, 0, true, true);
    auto* universalNear = Make<RingBall>("Ring_Unive", {2.5f, 6}, 0, true, true);
    auto* near = Make<RingBall>("Ring_1", {-2, 5}, 0, true, true);
    UseWith(healer, {far, universalNear, near});
    EXPECT_TRUE(near->IsBeAbsorb());
    EXPECT_FALSE(far->IsBeAbsorb());
    EXPECT_FALSE(universalNear->IsBeAbsorb());
    EXPECT_EQ(healed, 1);
}

TEST_F(EquipTest, NetWeavesABigRingFromEveryThirdRing) {
    auto* net = MakeEquip<FishingNetEquip>("FishingNetEquip", {2.5f, -0.4f}, 2);
    ASSERT_EQ(net->needRingCount, 3);
    auto bigRings = [&] {
        return std::count_if(registry->RingBalls().begin(), registry->RingBalls().end(),
                             [](RingBall* r) { return r->Object().Name() == "Ring_UniveBig"; });
    };
    // One ring is handed over per use. The first two are just counted; the third reaches
    // needRingCount, gives the big ring and sets the count back to 0.
    for (int i = 0; i < 3; ++i) {
        auto* ring = Make<RingBall>("Ring_1", {-3.0f + static_cast<float>(i), 6.0f}, 0, true, true);
        UseWith(net, {ring});
        Frames(5);
        EXPECT_EQ(bigRings(), i == 2 ? 1 : 0) << "after ring " << i + 1;
    }
    EXPECT_EQ(net->currentRingCount, 0);
    // The position is shifted by one unit toward the centre on both axes: 2.5 becomes 1.5 and -0.4
    // becomes 0.6, stepping past 0. A coordinate of exactly 0 stays as it is.
    EXPECT_EQ(FishingNetEquip::BigRingPos({2.5f, -0.4f}), (Vec2{1.5f, 0.6f}));
    EXPECT_EQ(FishingNetEquip::BigRingPos({0, -3}), (Vec2{0, -2}));
}

TEST_F(EquipTest, FreezeSlowsWhatIsInsideForItsTimeThenCoolsDown) {
    auto* freeze = MakeEquip<FreezeEquip>("FreezeEquip", {0, 0});
    DuckBall* inside = StillDuck("Duck_1-1", {0.8f, 0.5f}, 60);
    DuckBall* outside = StillDuck("Duck_1-1", kFar, 60);
    freeze->cdTime = 0.3f;
    // The cooldown takes 0.3 of these 0.5 s, so the freeze has been running for about 0.2 s at the
    // checks. The inside duck is about 0.94 units from the centre.
    Seconds(0.5f);
    ASSERT_TRUE(freeze->isUseSkill);
    EXPECT_FLOAT_EQ(inside->timeScale, Config().TimeScaleSlow);
    EXPECT_FLOAT_EQ(outside->timeScale, 1);
    Seconds(freeze->freezeTime + 0.2f);
    EXPECT_FALSE(freeze->isUseSkill);
    // The wait ends about 0.4 s after the freeze does, so that much of the new cooldown is already
    // gone; hence the wide tolerance.
    EXPECT_NEAR(freeze->cdTime, freeze->cd, 0.5f);
}

TEST_F(EquipTest, BulletStopsAtTheFirstBodyItMayHitAndFliesPastOthers) {
    auto* shooter = MakeEquip<ShootEquip>("ShootEquip", {0, -5});
    // A level-2 duck on the line of fire is not the shooter's kind: the bullet passes it and rescues
    // the first level-1 duck behind it, not the one it was aimed at.
    DuckBall* level2 = StillDuck("Duck_2-1", {0, -3}, 60);
    DuckBall* firstLevel1 = StillDuck("Duck_1-1", {0, -1}, 60);
    // One second of life against 60 makes this duck the pick even if the circle also lists the
    // nearer level-1 duck. The bullet flies up the line x = 0 from y = -5, so it meets y = -3
    // first and then y = -1.
    DuckBall* aimed = StillDuck("Duck_1-1", {0, 3}, 1);
    shooter->damageLevel = 1;
    UseWith(shooter, {aimed});
    ASSERT_TRUE(RunUntil(*app, [&] { return !InPond(registry, firstLevel1); }, 120));
    EXPECT_TRUE(InPond(registry, level2));
    EXPECT_TRUE(InPond(registry, aimed));
    RunUntil(*app, [&] { return BulletCount() == 0; }, 60);
    EXPECT_EQ(BulletCount(), 0);
}

TEST_F(EquipTest, BulletLeavingThePondVanishesWithoutEffect) {
    auto* shooter = MakeEquip<ShootEquip>("ShootEquip", {0, 0});
    DuckBall* aimed = StillDuck("Duck_1-1", {2, 0}, 60);
    UseWith(shooter, {aimed});
    // The duck may be moved only once the bullet is out, since the shooter needs it in place as a
    // target to fire at all.
    ASSERT_TRUE(RunUntil(*app, [&] { return BulletCount() == 1; }, 30));
    aimed->Object().localPosition = kFar;  // the duck swims away before the bullet arrives
    // The object and its physics body are given the new position separately, as MakeEquip does
    // when it places an equipment.
    aimed->Body()->SetPosition(kFar);
    int score = game->Score();
    ASSERT_TRUE(RunUntil(*app, [&] { return BulletCount() == 0; }, 120));
    EXPECT_TRUE(InPond(registry, aimed));
    EXPECT_EQ(game->Score(), score);
}

TEST_F(EquipTest, ABadIdOrLevelLeavesTheBodyIdle) {
    auto* shooter = MakeEquip<ShootEquip>("ShootEquip", {0, 0});
    // A level the kind does not have and an unknown id are both refused with false. MakeEquip has
    // already set this body up, so the last check shows that a refused call leaves it
    // uninitialised and does not keep the earlier setup.
    EXPECT_FALSE(shooter->InitEquip("ShootEquip", 3));
    EXPECT_FALSE(shooter->InitEquip("NoSuchEquip", 0));
    EXPECT_FALSE(shooter->isInitEquip);
}

}  // namespace
}  // namespace fm::test
