// The boss fought by the scripted player with three equipment bodies and a level's 8 hit points: the
// pond's waves bring ducks and rings, the player rescues ducks and drops spare rings on the surfaced
// parts, the equipment shoots, and a drowned or struck duck costs its level in hit points. Whether the
// boss or the player falls first depends on the seed (of seeds 1-8 the player wins the eighth).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "../menus/MenuTestApp.h"
#include "app/AutoPlayer.h"
#include "app/PlayerSkill.h"
#include "app/ControlServer.h"
#include "game/bodies/EquipBall.h"
#include "game/pond/BallControl.h"
#include "engine/Log.h"
#include "engine/MemoryPrefsStore.h"
#include "data/GameData.h"
#include "engine/Random.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/RingBall.h"
#include "game/control/GameControl.h"
#include "game/modes/EndlessMode.h"
#include "game/modes/GameModes.h"
#include "level/EnemyBoss.h"
#include "level/LevelControl.h"

namespace fm {
namespace {

// The endless game's waves on the boss level, where a lost duck costs its level in hit points.
class BossFightMode : public EndlessMode {
public:
    int hp = 4;
    int drowned = 0, struck = 0;
    bool IsBossLevel() const override { return true; }
    bool IsHasGuide() const override { return false; }
    void DuckDie(DuckBall* duck) override {
        hp -= duck->Level();
        (duck->CurrentLife() <= 0 ? drowned : struck) += duck->Level();
        GameControl::Instance()->CreateSmoke(duck->Position());
        duck->Remove();
    }
    void RingDie(RingBall* ring) override { ring->Remove(); }
};

Task<void> MakeBoss(EnemyBoss** out) { *out = co_await EnemyBoss::Create(9, GameControl::Instance()->BallContainer()); }

enum class Outcome { Won, Lost, Undecided };

Outcome Fight(uint64_t seed, std::vector<std::string>* log) {
    Random::Seed(seed);
    // A player who has been through the tutorial.
    auto prefs = std::make_unique<MemoryPrefsStore>();
    prefs->SetInt(GameData::ISGUIDE, 1);
    test::MenuTestApp::Setup setup;
    setup.prefs = std::move(prefs);
    setup.draw = true;  // the widgets the scripted player keeps its finger off
    setup.drawsEveryFrame = false;
    test::MenuTestApp game{std::move(setup)};
    BossFightMode mode;
    GameModes::Register(ConfigData::GameMode::LevelMode, "LevelMode", [&mode] { return &mode; });
    for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
    // A new player's eyes and hand: the exact scripted player wins every fight since rings hit harder.
    game.app->GetScene().CreateObject("AutoPlayer")->AddBehaviour<AutoPlayer>()->UseSkill(*PlayerSkill::ByName("novice"), seed);
    GameControl* gc = GameControl::Instance();
    gc->currentGameMode = ConfigData::GameMode::LevelMode;
    Log::StartCapture();
    gc->GameInit();
    gc->GameStart();
    for (const char* id : {"ShootEquip", "ShootRingEquip", "FissionEquip"}) gc->CreateEquip(id, 1);
    EnemyBoss* boss = nullptr;
    game.app->GetScheduler().Spawn(MakeBoss(&boss));
    test::RunUntil(*game.app, [&] { return boss != nullptr; });
    bool dead = false;
    boss->onBossDie = [&dead] { dead = true; };
    boss->StartRun();
    // The control state carries the boss and every equipment body with its cooldown.
    ControlServer control{*game.app};
    test::RunUntil(*game.app, [&] { return boss->IsRun() && BallControl::Instance()->Bodies<EquipBall>().size() == 3; });
    auto state = control.Handle(R"({"cmd": "state"})");
    EXPECT_EQ(state["boss"]["life"], 300);
    EXPECT_EQ(state["boss"]["state"], 0);
    EXPECT_EQ(state["boss"]["parts"].size(), 3u);
    EXPECT_EQ(state["equipment"].size(), 3u);
    for (const auto& e : state["equipment"]) EXPECT_GT(e["cd"].get<float>(), 0);
    // Up to five minutes of play.
    test::RunUntil(*game.app, [&] { return dead || mode.hp <= 0; }, 60 * 60 * 5);
    *log = Log::StopCapture();
    Outcome outcome = dead ? Outcome::Won : mode.hp <= 0 ? Outcome::Lost : Outcome::Undecided;
    std::printf("seed %llu: %s after %.0f s, boss life %d, hit points %d (drowned %d, struck %d), rescued %d\n",
                static_cast<unsigned long long>(seed), dead ? "won" : mode.hp <= 0 ? "lost" : "undecided",
                static_cast<double>(game.app->FrameCount()) / 60, boss->currentLife, mode.hp, mode.drowned, mode.struck,
                gc->MergeDuckCount());
    boss->Remove();
    gc->currentGameMode = ConfigData::GameMode::EndlessMode;
    GameModes::Register(ConfigData::GameMode::LevelMode, "LevelMode", [] { return LevelControl::Instance(); });
    return outcome;
}

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(BossFightAutoplay, WonOnOneSeedLostOnAnother) {
    // The first seeds in order until one fight is won and one lost (a new player with four hit points wins most and loses some).
    std::vector<std::string> won, lost;
    bool hasWon = false, hasLost = false;
    for (uint64_t seed = 1; seed <= 12 && !(hasWon && hasLost); ++seed) {
        std::vector<std::string> lines;
        Outcome outcome = Fight(seed, &lines);
        if (outcome == Outcome::Won && !hasWon) hasWon = true, won = lines;
        if (outcome == Outcome::Lost && !hasLost) hasLost = true, lost = lines;
    }
    ASSERT_TRUE(hasWon) << "no fight won in 12 seeds";
    ASSERT_TRUE(hasLost) << "no fight lost in 12 seeds";
    EXPECT_TRUE(Logged(won, "I boss: life 300, tentacles 2"));
    EXPECT_TRUE(Logged(won, "I boss defeated"));
    EXPECT_FALSE(Logged(lost, "I boss defeated"));
}

}  // namespace
}  // namespace fm
