// The boss: its strength by run length, its states and thresholds, which parts surface when, the
// tentacle's strike, damage from rings and bullets into the shared life, the combo reward's hold,
// the freeze and its death.
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "game/bodies/RingBall.h"
#include "game/bodies/ShootEquip.h"
#include "game/pond/BallRangeTigger.h"
#include "game/pond/BossRangeTigger.h"

namespace fm::test {
namespace {

using State = EnemyBoss::BossState;

// The rows fix where the strength changes: a total of 9 gives 300 life and two tentacles, while 10
// already gives 400 and three. A total of 0 also meets the stronger boss, so a small number alone
// does not pick the weaker one.
TEST(BossStrengthTest, TheShortRunMeetsTheWeakerBoss) {
    struct Row {
        int levelIndexTotal, life, tentacles;
    };
    for (Row r : {Row{9, 300, 2}, Row{14, 400, 3}, Row{19, 400, 3}, Row{0, 400, 3}, Row{10, 400, 3}}) {
        EnemyBoss::Strength s = EnemyBoss::ForLevel(r.levelIndexTotal);
        EXPECT_EQ(s.life, r.life) << r.levelIndexTotal;
        EXPECT_EQ(s.tentacleCount, r.tentacles) << r.levelIndexTotal;
    }
}

TEST_F(BossTest, CreationMakesEveryPartAndShowsTheBodyFirst) {
    EnemyBoss* boss = MakeBoss(9);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->life, 300);
    EXPECT_EQ(boss->currentLife, 300);
    ASSERT_EQ(boss->bossTentacles.size(), 2u);
    ASSERT_NE(boss->bossBody, nullptr);
    EXPECT_EQ(boss->CurrentState(), State::初始);
    // The rise takes time, so IsShow is read only after it. The bar fields start at -1 and change
    // only through the callback MakeBoss sets before StartRun, so 300 and 0 below also show that
    // the boss reported its life.
    Settle();
    EXPECT_TRUE(boss->bossBody->IsShow());
    for (EnemyBossTentacle* t : boss->bossTentacles) EXPECT_TRUE(t->isForceHide) << "tentacles wait while the body is up";
    EXPECT_EQ(bar.life, 300);
    EXPECT_EQ(bar.color, 0);
}

// The lanes are cut from the pond less a margin of 3 at the walls. With a bottom of -6 and a top
// of 6, h is 4: tentacle 0 keeps to -6..-2, tentacle 1 to 2..6, and the middle third stays empty.
TEST_F(BossTest, TwoTentaclesSplitThePondIntoLaneGapLane) {
    EnemyBoss* boss = MakeBoss(9);
    float bottom = walls->DownWallPos().y + 3, top = walls->TopWallPos().y - 3;
    float h = (top - bottom) / 3;
    const auto& t = boss->bossTentacles;
    EXPECT_FLOAT_EQ(t[0]->minPos.y, bottom);
    EXPECT_FLOAT_EQ(t[0]->maxPos.y, bottom + h);
    EXPECT_FLOAT_EQ(t[1]->minPos.y, bottom + 2 * h);
    EXPECT_NEAR(t[1]->maxPos.y, top, 1e-4);
    EXPECT_FLOAT_EQ(t[0]->minPos.x, walls->LeftWallPos().x + 3);
    EXPECT_FLOAT_EQ(t[0]->maxPos.x, walls->RightWallPos().x - 3);
}

// The default run gives 400 life. A hit of 250 leaves 150, the body state and colour 1; another
// 100 leaves 50, the last state and colour 2. Life equal to a limit already counts as having
// crossed it.
TEST_F(BossTest, LifeThresholdsChangeTheStateNeverSkippingTheBodyState) {
    EnemyBoss* boss = MakeBoss();
    boss->ChangeState(State::触手攻击状态);
    boss->Hurt(250);
    EXPECT_EQ(boss->CurrentState(), State::本体出现状态);
    EXPECT_EQ(bar.color, 1);
    boss->Hurt(100);
    EXPECT_EQ(boss->CurrentState(), State::最后状态);
    EXPECT_EQ(bar.life, 50);
    EXPECT_EQ(bar.color, 2);

    EnemyBoss* second = MakeBoss();
    second->ChangeState(State::触手攻击状态);
    // The 40 left is under the last state's limit too, yet one call to Hurt moves the state a
    // single step, so the state can lag behind what the life alone suggests.
    second->Hurt(360);
    EXPECT_EQ(second->CurrentState(), State::本体出现状态) << "one hit from 400 to 40 stops at the body state";
}

TEST_F(BossTest, BarColourByLifeLeft) {
    EnemyBoss* boss = MakeBoss();
    for (auto [life, color] : {std::pair{151, 0}, {150, 1}, {51, 1}, {50, 2}, {0, 2}})
        EXPECT_EQ(boss->LifeColorIndex(life), color) << life;
}

TEST_F(BossTest, EachStateHoldsDownTheRightParts) {
    EnemyBoss* boss = MakeBoss();
    Settle();
    boss->ChangeState(State::触手攻击状态);
    EXPECT_TRUE(boss->bossBody->isForceHide);
    // The body's hold flag is set at once, but the tentacles are checked only after the body has
    // had time to sink, because its going down is what releases them.
    Settle();
    for (EnemyBossTentacle* t : boss->bossTentacles) EXPECT_FALSE(t->isForceHide) << "the body sank: tentacles cycle";
    boss->ChangeState(State::本体出现状态);
    EXPECT_FALSE(boss->bossBody->isForceHide);
    boss->ChangeState(State::最后状态);
    EXPECT_FALSE(boss->bossBody->isForceHide);
    for (EnemyBossTentacle* t : boss->bossTentacles) EXPECT_TRUE(t->isForceHide);
}

TEST_F(BossTest, InitialIdleTimeEndsInTheTentacleAttackState) {
    EnemyBoss* boss = MakeBoss();
    // Stops half a second short of the idle time, then goes half a second past it. The margin also
    // covers the frames MakeBoss ran while waiting for the boss to start.
    Seconds(boss->initIdleTime - 0.5f);
    EXPECT_EQ(boss->CurrentState(), State::初始);
    Seconds(1);
    EXPECT_EQ(boss->CurrentState(), State::触手攻击状态);
}

TEST_F(BossTest, APartWaitingWhileTheOtherKindIsUpAsksAgainEverySecond) {
    EnemyBoss* boss = MakeBoss();
    Settle();
    EnemyBossTentacle* t = boss->bossTentacles[0];
    t->UnForceHide();  // as if released while the body is still up
    t->cdTime = 0.5f;
    Seconds(0.6f);
    EXPECT_FALSE(t->IsShow());
    // currentCdTime counts up to cdTime. At 0.5 the show is refused and one second is taken off;
    // the remaining 0.1 s brings it to about -0.4, so the next request comes a second after the
    // first.
    EXPECT_NEAR(t->currentCdTime, 0.5f - 1 + 0.1f, 0.05f);
}

TEST_F(BossTest, AStrikeKillsOnlyWhatIsInsideItsCircle) {
    EnemyBoss* boss = MakeBoss();
    EnemyBossTentacle* t = boss->bossTentacles[1];
    t->UnForceHide();
    t->Show();
    ASSERT_TRUE(t->tipObj->ActiveSelf()) << "the mark shows where it will strike";
    Vec2 at = t->Object().WorldPosition();
    DuckBall* inside = StillDuck("Duck_1-1", at + Vec2{0.5f, 0}, 60);
    DuckBall* outside = StillDuck("Duck_1-1", at + Vec2{0, -2.4f}, 60);
    ASSERT_TRUE(RunUntil(*app, [&] { return t->isAttack; }, 200));
    // BossLevelMode collects the drowned ducks, so one comparison shows both that the duck 0.5
    // from the centre was hit and that the one 2.4 away was not.
    EXPECT_EQ(mode.drowned, (std::vector<DuckBall*>{inside}));
    EXPECT_TRUE(outside->IsRun());
    EXPECT_FALSE(t->tipObj->ActiveSelf());
    Settle();
    EXPECT_TRUE(t->textureObj->ActiveSelf()) << "risen after the strike";
    EXPECT_NE(PhysicsWorld::Find()->OverlapPoint(at, ConfigData::GetLayer(ConfigData::LayerName::EnemyBoss)), nullptr)
        << "the risen tentacle can be hit where it stands";
}

TEST_F(BossTest, ATentacleHeldDownBeforeItStruckIsDownAtOnceAfterItSinksFirst) {
    EnemyBoss* boss = MakeBoss();
    EnemyBossTentacle* t = boss->bossTentacles[0];
    t->UnForceHide();
    t->Show();
    Frames(5);
    // Only the warning mark is up here, so there is nothing to sink and IsShow turns false within
    // the call. After a strike, as with the second tentacle, IsShow stays true until the sinking
    // ends.
    t->ForceHide();
    EXPECT_FALSE(t->IsShow());

    EnemyBossTentacle* struck = boss->bossTentacles[2];
    struck->UnForceHide();
    struck->Show();
    ASSERT_TRUE(RunUntil(*app, [&] { return struck->isAttack; }, 200));
    Settle();
    struck->ForceHide();
    EXPECT_TRUE(struck->IsShow()) << "still up while it sinks";
    Settle();
    EXPECT_FALSE(struck->IsShow());
}

TEST_F(BossTest, ARingDroppedOnThePartHurtsTheSharedLife) {
    EnemyBoss* boss = MakeBoss();
    Settle();
    auto* ring = Make<RingBall>("Ring_1", {3, 6}, 0, true, true);
    // Called directly, so the ring's place at (3, 6) plays no part. The hit is given to the body
    // but comes off the boss's own currentLife.
    ring->HitBoss(boss->bossBody);
    EXPECT_EQ(boss->currentLife, 400 - ring->hitBossDamage);
    EXPECT_TRUE(boss->bossBody->isHurt);
    Seconds(0.6f);
    EXPECT_FALSE(boss->bossBody->isHurt) << "the red tint lasts half a second";
}

TEST_F(BossTest, ABigUniversalRingReleasedOverTheBodyHurtsIt) {
    EnemyBoss* boss = MakeBoss();
    Settle();
    auto* big = Make<RingBall>("Ring_UniveBig", {0.5f, -0.5f}, 0, true, true);
    big->Select();
    Frames(2);
    big->UnSelect();
    EXPECT_EQ(boss->currentLife, 400 - big->hitBossDamage);
}

TEST_F(BossTest, BulletsHurtByTheEquipmentLevelWhenAimedAtTheBossAndByOneOtherwise) {
    EnemyBoss* boss = MakeBoss();
    Settle();
    auto* shooter = MakeEquip<ShootEquip>("ShootEquip", {0, -3.8f}, 2);
    // Nothing else in reach: the shooter turns on the boss.
    shooter->cdTime = 0.3f;
    ASSERT_TRUE(RunUntil(*app, [&] { return boss->currentLife < 400; }, 120));
    // An aimed shot from this level 2 shooter takes 5, from 400 to 395. The one meant for the duck
    // below takes 1, from 395 to 394.
    EXPECT_EQ(boss->currentLife, 395);

    // Aimed at a duck behind the body, the bullet meets the body first.
    DuckBall* behind = StillDuck("Duck_1-1", {0, 3.5f}, 60);
    UseWith(shooter, {behind});
    ASSERT_TRUE(RunUntil(*app, [&] { return boss->currentLife < 395; }, 120));
    EXPECT_EQ(boss->currentLife, 394);
    EXPECT_TRUE(behind->IsRun());
}

TEST_F(BossTest, TheBossIsTargetedOnlyWhenNoDuckIsListed) {
    EnemyBoss* boss = MakeBoss();
    Settle();
    auto* shooter = MakeEquip<ShootEquip>("ShootEquip", {0, -3.8f}, 2);
    DuckBall* wrongLevel = StillDuck("Duck_2-1", {-3.2f, 6.0f}, 60);
    // The list holds a duck, so the boss is not taken as a fallback even though that duck cannot
    // be shot. The half second that follows would reveal a bullet made late.
    UseWith(shooter, {wrongLevel});
    EXPECT_FALSE(shooter->isUseSkill) << "a listed duck of another level ends the use without a shot";
    Seconds(0.5f);
    EXPECT_EQ(BulletCount(), 0);
    EXPECT_EQ(boss->currentLife, 400);
}

TEST_F(BossTest, TheComboRewardHoldsEveryPartDownAndReleasesByState) {
    EnemyBoss* boss = MakeBoss();
    Settle();
    boss->ChangeState(State::触手攻击状态);
    Settle();
    boss->ForceHide();
    EXPECT_TRUE(boss->bossBody->isForceHide);
    for (EnemyBossTentacle* t : boss->bossTentacles) EXPECT_TRUE(t->isForceHide);
    // Releasing does not free everything: it goes by the current state, so the body stays held in
    // the tentacle state and is freed in the body state tested below.
    boss->UnForceHide();
    EXPECT_TRUE(boss->bossBody->isForceHide) << "in the tentacle state the body stays down";
    for (EnemyBossTentacle* t : boss->bossTentacles) EXPECT_FALSE(t->isForceHide);

    boss->ChangeState(State::本体出现状态);
    boss->ForceHide();
    boss->UnForceHide();
    EXPECT_FALSE(boss->bossBody->isForceHide);
}

TEST_F(BossTest, AFreezeSlowsAPartForItsTimeOnly) {
    EnemyBoss* boss = MakeBoss();
    EnemyBossBody* body = boss->bossBody;
    body->UpdateTimeScale(Config().TimeScaleSlow, 2);
    EXPECT_FLOAT_EQ(body->currentTimeScale, Config().TimeScaleSlow);
    Seconds(2.2f);
    EXPECT_FLOAT_EQ(body->currentTimeScale, game->TimeScale());
}

TEST_F(BossTest, DeathStopsTheBossAndStartsTheWinOnce) {
    EnemyBoss* boss = MakeBoss();
    boss->Hurt(390);
    EXPECT_EQ(deaths, 0);
    // Only 10 life is left after the first hit, so 50 overshoots: currentLife stops at 0 instead
    // of going to -40.
    boss->Hurt(50);
    EXPECT_EQ(boss->currentLife, 0);
    EXPECT_FALSE(boss->IsRun());
    EXPECT_EQ(deaths, 1);
    boss->Hurt(5);
    EXPECT_EQ(deaths, 1) << "a stopped boss takes no damage";
    EXPECT_EQ(boss->currentLife, 0);
}

TEST_F(BossTest, RemoveGivesEveryPartBack) {
    EnemyBoss* boss = MakeBoss();
    boss->Remove();
    EXPECT_EQ(boss->bossBody, nullptr);
    EXPECT_TRUE(boss->bossTentacles.empty());
    EXPECT_FALSE(boss->Object().ActiveSelf());
}

}  // namespace
}  // namespace fm::test
