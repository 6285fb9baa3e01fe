#pragma once
// The equipment pond playing a boss level: a game mode that is the endless game except that it is the
// boss level and counts drowned ducks instead of ending the game, and a boss from its real templates.
#include <vector>

#include "game/modes/EndlessMode.h"
#include "game/modes/GameModes.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossBody.h"
#include "level/EnemyBossTentacle.h"
#include "level/LevelControl.h"
#include "pond/EquipFixture.h"

namespace fm::test {

class BossLevelMode : public EndlessMode {
public:
    bool IsBossLevel() const override { return true; }
    void DuckDie(DuckBall* duck) override { drowned.push_back(duck); }
    std::vector<DuckBall*> drowned;
};

inline Task<void> CreateBossInto(int levelIndexTotal, GameObject* parent, EnemyBoss** out, bool* done) {
    *out = co_await EnemyBoss::Create(levelIndexTotal, parent);
    *done = true;
}

class BossTest : public EquipTest {
protected:
    BossTest() {
        GameModes::Register(ConfigData::GameMode::LevelMode, "LevelMode", [this] { return &mode; });
        game->InitGameMove(ConfigData::GameMode::LevelMode);
    }
    ~BossTest() override {
        GameModes::Register(ConfigData::GameMode::LevelMode, "LevelMode", [] { return LevelControl::Instance(); });
        game->InitGameMove(ConfigData::GameMode::EndlessMode);
    }

    // A running boss for a run of `levelIndexTotal` levels, every part made.
    EnemyBoss* MakeBoss(int levelIndexTotal = 14) {
        EnemyBoss* boss = nullptr;
        bool done = false;
        app->GetScheduler().Spawn(CreateBossInto(levelIndexTotal, game->BallContainer(), &boss, &done));
        EXPECT_TRUE(RunUntil(*app, [&] { return done; }));
        if (!boss) return nullptr;
        boss->onUpdateBossHp = [this](int life, float rate, int color) { bar = {life, rate, color}; };
        boss->onBossDie = [this] { ++deaths; };
        boss->StartRun();
        EXPECT_TRUE(RunUntil(*app, [&] { return boss->IsRun(); }));
        return boss;
    }

    // Lets a part finish its rise or its sinking.
    void Settle() { Seconds(1.5f); }

    struct Bar {
        int life = -1;
        float rate = -1;
        int color = -1;
    } bar;
    int deaths = 0;
    BossLevelMode mode;
};

}  // namespace fm::test
