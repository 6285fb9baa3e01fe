// The game controller, the ducks and the combo leave every rule that differs between the modes to the
// mode of the current game. A recording mode stands in for the level mode here and answers with values
// no real mode uses, so each answer can be seen to arrive where it is used.
#include <algorithm>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "game/bodies/BombBall.h"
#include "game/modes/GameModes.h"
#include "game/modes/IGameMode.h"
#include "game/modes/LeisureControl.h"
#include "level/LevelControl.h"

namespace fm {
namespace {

class RecordingMode : public IGameMode {
public:
    std::vector<std::string> calls;
    int lastScore = -1;

    bool IsHasComboReward() const override { return false; }
    void GameInit() override { calls.push_back("GameInit"); }
    void StartRun() override { calls.push_back("StartRun"); }
    void StopRun() override { calls.push_back("StopRun"); }
    void OnGameOver(int score) override { calls.push_back("OnGameOver " + std::to_string(score)); }
    void BackHome() override { calls.push_back("BackHome"); }
    void DuckDie(DuckBall*) override { calls.push_back("DuckDie"); }
    void RingDie(RingBall*) override { calls.push_back("RingDie"); }
    void OnPondEvent(const PondEvent& event) override { calls.push_back(std::string(event.name)); }
    void GetScore(int currentScore) override { lastScore = currentScore; }
    int GetDuckScore(DuckBall*) override { return 7; }
    void MergeDuck(DuckBall*) override { calls.push_back("MergeDuck"); }
    void ManualLiftingDuck(DuckBall*) override { calls.push_back("ManualLiftingDuck"); }
    float DuckLifeBonus(int) const override { return 100; }
    float ComboWaitTime(float) const override { return 9; }
    void ShowComboCount(int count, Vec2) override { calls.push_back("ShowComboCount " + std::to_string(count)); }
};

class GameModes_ : public test::PlayTest {
protected:
    GameModes_() {
        GameModes::Register(ConfigData::GameMode::LevelMode, "LevelMode", [this] { return &mode; });
        GameData::Instance()->isGuide = true;
        game->currentGameMode = ConfigData::GameMode::LevelMode;
    }
    ~GameModes_() override {
        GameModes::Register(ConfigData::GameMode::LevelMode, "LevelMode", [] { return LevelControl::Instance(); });
    }
    RecordingMode mode;
};

TEST_F(GameModes_, TheControllerAsksTheModeOfTheCurrentGame) {
    game->GameInit();
    EXPECT_FALSE(combo->isHaveRewared);  // the mode's answer, read as the combo is initialised
    game->GameStart();
    game->GameStop();
    game->GameStart();
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"GameInit", "StartRun", "StopRun", "StartRun"}));
    mode.calls.clear();

    // A rescue by hand: the mode scores it and hears of it; the combo runs on the mode's window.
    DuckBall* duck = Make<DuckBall>("Duck_2-1", {-2, 0});
    Ball* ring = Make("Ring_2", {2, 0});
    game->MergeDuckRing(ring, duck);
    EXPECT_EQ(game->Score(), 7);
    EXPECT_EQ(mode.lastScore, 7);
    EXPECT_FLOAT_EQ(combo->comboTime, 9);
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"MergeDuck", "ManualLiftingDuck"}));
    mode.calls.clear();

    // A drowning goes to the mode and does not halt the game by itself.
    DuckBall* drowned = Make<DuckBall>("Duck_1-1", {0, 3});
    game->DuckDie(drowned);
    EXPECT_TRUE(game->IsRun());
    game->BackHome();
    EXPECT_FALSE(game->IsOver());  // leaving is the mode's to decide
    game->GameOver();
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"DuckDie", "BackHome", "StopRun", "OnGameOver 7"}));
}

// The controller keeps the mode it was last given; a new mode number or a new registration is asked
// for again at once.
TEST_F(GameModes_, TheCurrentModeFollowsTheModeNumberAndEveryNewRegistration) {
    EXPECT_EQ(&game->CurrentMode(), &mode);
    game->currentGameMode = ConfigData::GameMode::LeisureMode;
    EXPECT_EQ(&game->CurrentMode(), LeisureControl::Instance());
    game->currentGameMode = ConfigData::GameMode::LevelMode;
    EXPECT_EQ(&game->CurrentMode(), &mode);
    RecordingMode other;
    GameModes::Register(ConfigData::GameMode::LevelMode, "LevelMode", [&other] { return &other; });
    EXPECT_EQ(&game->CurrentMode(), &other);
    GameModes::Register(ConfigData::GameMode::LevelMode, "LevelMode", [this] { return &mode; });
    EXPECT_EQ(&game->CurrentMode(), &mode);
}

TEST_F(GameModes_, DucksTakeTheirLifeBonusAndReportTheirTentaclesToTheMode) {
    game->GameInit();
    game->GameStart();
    DuckBall* duck = Make<DuckBall>("Duck_1-1", {0, 0});
    EXPECT_FLOAT_EQ(duck->CurrentLife(), duck->LifeTime + 100);
    duck->ShowTentacle();
    duck->ToHideTentacle();
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"GameInit", "StartRun", "AppearTentacle", "TentacleDie"}));
}

TEST_F(GameModes_, BombsAndMeteoritesTellTheModeWhenTheyComeAndABombWhenItIsDefused) {
    game->GameInit();
    game->GameStart();
    Make<DuckBall>("Duck_1-1", {0, 0});  // a meteorite falls only where ducks are
    mode.calls.clear();
    game->CreateBall("Bomb", Ball::BallType::Bomb);
    game->CreateFromTemplate("Meteorite");
    ASSERT_TRUE(test::RunUntil(*app, [&] { return mode.calls.size() == 2; }));
    std::sort(mode.calls.begin(), mode.calls.end());
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"AppearBomb", "AppearMeteorite"}));
    ASSERT_EQ(registry->Bodies<BombBall>().size(), 1u);
    game->MergeSingleBomb(registry->Bodies<BombBall>().front());
    EXPECT_EQ(mode.calls.back(), "BombDie");
}

TEST_F(GameModes_, EndlessAndLeisureKeepTheirOwnRules) {
    // Endless: the first drowning halts the game for the game-over menu.
    game->currentGameMode = ConfigData::GameMode::EndlessMode;
    game->GameInit();
    game->GameStart();
    EXPECT_TRUE(combo->isHaveRewared);
    game->DuckDie(Make<DuckBall>("Duck_1-1", {0, 0}));
    EXPECT_FALSE(game->IsRun());
    EXPECT_FALSE(game->IsOver());
    game->GameOver();

    // Leisure: a drowned duck is counted and taken out, and play goes on; the player's window replaces
    // the combo's.
    LeisureControl* leisure = LeisureControl::Instance();
    leisure->comboWaitTime = 1.25f;
    game->currentGameMode = ConfigData::GameMode::LeisureMode;
    game->GameInit();
    game->GameStart();
    waves->StopRun();
    EXPECT_TRUE(leisure->isRun);
    game->DuckDie(Make<DuckBall>("Duck_1-1", {0, 0}));
    EXPECT_TRUE(game->IsRun());
    EXPECT_EQ(registry->DuckCount(), 0);
    EXPECT_EQ(leisure->DieDuckCount(), 1);
    DuckBall* duck = Make<DuckBall>("Duck_1-1", {0, 0});
    game->MergeDuckRing(Make("Ring_1", {2, 0}), duck);
    EXPECT_FLOAT_EQ(combo->comboTime, 1.25f);
    game->GameStop();
    EXPECT_FALSE(leisure->isRun);
}

}  // namespace
}  // namespace fm
