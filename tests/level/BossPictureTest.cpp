// The boss level drawn headless, for a person to look at (written next to the test binary): the boss
// surfaced among six equipment bodies with their reach, a tentacle's warning mark and its strike, the
// boss hurt, and bullets in flight. Each picture also checks the state it is meant to show.
#include <gtest/gtest.h>

#include <filesystem>

#include "BossFixture.h"
#include "TestPaths.h"
#include "data/ObjectPool.h"
#include "engine/gfx/Presentation.h"
#include "game/bodies/RingBall.h"
#include "game/bodies/ShootRingEquip.h"

namespace fm::test {
namespace {

std::filesystem::path OutFile(const char* name) { return std::filesystem::path(FLOATMERE_BINARY).parent_path() / name; }

Task<void> AddWater(GameObject* parent, bool* done) {
    GameObject* water = co_await ObjectPool::Instance()->Pop("PondWater", parent);
    if (water) water->localPosition = {0, 0};
    *done = true;
}

class BossPictureTest : public BossTest {
protected:
    BossPictureTest() {
        PresentationConfig config;
        config.headlessPixelScale = 1;
        installed = InstallPresentation(*app, config);
        bool done = false;
        app->GetScheduler().Spawn(AddWater(game->BallContainer(), &done));
        RunUntil(*app, [&] { return done; });
    }
    void Save(const char* name) {
        auto file = OutFile(name);
        ASSERT_TRUE(SaveScreenshot(*app, file));
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
    }
    // The six kinds, one at each level, spread over the pond's free corners and sides.
    void SixEquipment() {
        const char* ids[] = {"ShootEquip", "ShootRingEquip", "FissionEquip", "FreezeEquip", "HealthEquip", "FishingNetEquip"};
        const Vec2 at[] = {{-2.6f, 5.0f}, {2.6f, 5.0f}, {-2.6f, -0.2f}, {2.6f, 0.4f}, {-2.6f, -5.2f}, {2.6f, -5.0f}};
        for (int i = 0; i < 6; ++i) equips.push_back(MakeEquip(ids[i], at[i], i % 3));
        if (auto* gun = dynamic_cast<ShootRingEquip*>(equips[1])) gun->AddBullet(3);
    }
    bool installed = false;
    std::vector<EquipBall*> equips;
};

TEST_F(BossPictureTest, TheBossSurfacedAmongSixEquipmentBodies) {
    ASSERT_TRUE(installed);
    EnemyBoss* boss = MakeBoss();
    SixEquipment();
    for (auto* e : equips) e->cdTime = 60;  // keep every circle quiet for the picture
    StillDuck("Duck_2-1", {0.6f, 2.6f}, 12);
    StillDuck("Duck_1-2", {-1.0f, -2.8f}, 4);
    Make<RingBall>("Ring_1", {1.2f, -3.4f}, 0, true, true);
    Settle();
    ASSERT_TRUE(boss->bossBody->IsShow());
    Save("boss_surfaced.png");
}

TEST_F(BossPictureTest, ATentaclesWarningMarkThenItsStrike) {
    ASSERT_TRUE(installed);
    EnemyBoss* boss = MakeBoss();
    boss->ChangeState(EnemyBoss::BossState::触手攻击状态);
    Settle();
    EnemyBossTentacle* t = boss->bossTentacles.Live()[2];
    t->Show();
    Vec2 at = t->Object().WorldPosition();
    StillDuck("Duck_1-1", at + Vec2{0.4f, 0.3f}, 30);
    StillDuck("Duck_3-1", at + Vec2{-1.6f, -1.9f}, 30);
    Frames(20);
    ASSERT_TRUE(t->tipObj->ActiveSelf());
    Save("boss_tentacle_mark.png");
    ASSERT_TRUE(RunUntil(*app, [&] { return t->isAttack; }, 200));
    Frames(25);
    ASSERT_TRUE(t->textureObj->ActiveSelf());
    Save("boss_tentacle_strike.png");
}

TEST_F(BossPictureTest, TheBossHurt) {
    ASSERT_TRUE(installed);
    EnemyBoss* boss = MakeBoss();
    Settle();
    boss->bossBody->Hurt(5, {0.3f, 0.4f});
    Frames(8);
    ASSERT_TRUE(boss->bossBody->isHurt);
    Save("boss_hurt.png");
}

TEST_F(BossPictureTest, BulletsInFlight) {
    ASSERT_TRUE(installed);
    EnemyBoss* boss = MakeBoss();
    Settle();
    SixEquipment();
    DuckBall* low = StillDuck("Duck_1-1", {0.5f, 6.2f}, 3);
    DuckBall* big = StillDuck("Duck_3-2", {0.3f, -6.0f}, 9);
    for (auto* e : equips) e->cdTime = 60;
    UseWith(equips[0], {low});
    UseWith(equips[2], {big});
    UseWith(equips[1], {});
    ASSERT_TRUE(RunUntil(*app, [&] { return BulletCount() >= 2; }, 30));
    Frames(6);
    EXPECT_GE(BulletCount(), 2);
    Save("equip_bullets.png");
    (void)boss;
}

}  // namespace
}  // namespace fm::test
