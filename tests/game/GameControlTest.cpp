/*
 * Drives the GameControl singleton directly through scoring, run states, slow motion, revival,
 * both ways an endless game can stop, and pooled effects, then checks the duck lookup on a bare
 * GameConfigData. The fixture makes an app and loads the database before each test, and the tests
 * reach the other parts through their singletons. Timed checks advance the app by frames, with 60
 * frames counting as one second. Expected slow-motion and revive values are read from the loaded
 * configuration, so retuning it does not call for new numbers here.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "data/GameData.h"
#include "data/ObjectPool.h"
#include "game/pond/BallControl.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/waves/WaveControl.h"
#include "ui/EffectText.h"

namespace fm {
namespace {

using Mode = ConfigData::GameMode;

// Members are initialised in the order they are declared: the database needs the app, and config
// refers into the database. Keep that order when adding fields.
struct GameControlFixture : ::testing::Test {
    std::unique_ptr<App> app = test::MakeApp();
    GameDatabase* db = test::LoadDatabase(*app);
    const GameConfigData& config = *db->GetData<GameConfigData>();
    GameControl* game = GameControl::Instance();

    // The mode is chosen before GameInit, so both the setup and the start run with it in place.
    void StartEndless() {
        game->currentGameMode = Mode::EndlessMode;
        game->GameInit();
        game->GameStart();
    }
};

TEST_F(GameControlFixture, ScoreAndRescuedDucks) {
    StartEndless();
    // score and rescued are the totals expected after the call, not the amounts added. Case{-3, 2,
    // 5, 3} leaves the score at 5 while its two ducks raise the rescued count from 1 to 3.
    struct Case { int v, ducks, score, rescued; };
    // Applied in order: a rescue without points, points without a duck, a negative value.
    for (Case c : {Case{0, 1, 0, 1}, Case{5, 0, 5, 1}, Case{-3, 2, 5, 3}, Case{10, 1, 15, 4}}) {
        game->GetScore(c.v, c.ducks);
        EXPECT_EQ(game->Score(), c.score);
        EXPECT_EQ(game->MergeDuckCount(), c.rescued);
    }
}

TEST_F(GameControlFixture, StatesFollowInitStartStopAndOver) {
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->IsRun());
    game->GameInit();
    EXPECT_FALSE(game->IsOver());
    EXPECT_FALSE(game->IsRun());
    game->GameStart();
    game->GameStart();  // idempotent
    EXPECT_TRUE(game->IsRun());
    // Stopping twice must equal stopping once; a stop that toggled would leave the game running
    // here.
    game->GameStop();
    game->GameStop();
    // A halted game is neither running nor over, so the two flags are not opposites and callers
    // have to ask for the one they mean.
    EXPECT_FALSE(game->IsRun());
    EXPECT_FALSE(game->IsOver());
    game->GameOver();
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->GetGameCombo()->isInit);
}

TEST_F(GameControlFixture, SlowMotionExtendsCountsDownAndResets) {
    StartEndless();
    // With -1 as the second argument, each call adds one TimeScaleResetTime from the
    // configuration, so two calls leave twice that time instead of restarting the countdown.
    game->ShowTimeScale(config.TimeScaleSlow, -1);
    game->ShowTimeScale(config.TimeScaleSlow, -1);
    EXPECT_TRUE(game->IsTimeScale());
    EXPECT_FLOAT_EQ(game->TimeScale(), config.TimeScaleSlow);
    EXPECT_FLOAT_EQ(game->resetTime, 2 * config.TimeScaleResetTime);

    // Sixty frames take a full second off resetTime even while the game is slowed, so the
    // countdown does not follow the time scale.
    test::RunFrames(*app, 60);
    EXPECT_NEAR(game->resetTime, 2 * config.TimeScaleResetTime - 1.0f, 1e-3);

    // The combo reward holds the countdown.
    game->GetGameCombo()->isComboRewarding = true;
    test::RunFrames(*app, 60);
    EXPECT_NEAR(game->resetTime, 2 * config.TimeScaleResetTime - 1.0f, 1e-3);
    game->GetGameCombo()->isComboRewarding = false;

    // So does a halted game.
    game->GameStop();
    test::RunFrames(*app, 60);
    EXPECT_NEAR(game->resetTime, 2 * config.TimeScaleResetTime - 1.0f, 1e-3);
    game->GameStart();

    // One second has already been counted off, so this runs about 60 frames more than needed,
    // which absorbs rounding and the cast to int. A reset time of 3 would give 360 frames for the
    // 300 left.
    test::RunFrames(*app, static_cast<int>(2 * config.TimeScaleResetTime * 60));
    EXPECT_FALSE(game->IsTimeScale());
    // The comparison is exact: the countdown has to end on zero, not slightly below it.
    EXPECT_EQ(game->resetTime, 0);
    EXPECT_FLOAT_EQ(game->TimeScale(), config.TimeScaleDefault);
}

TEST_F(GameControlFixture, ReviveRestoresBaseLifeAndIsLimited) {
    StartEndless();
    // A bare duck waits in the pool, so the registry hands it out at once.
    GameObject* stock = app->GetScene().CreateObject("Duck_Stock");
    DuckBall* duck = stock->AddBehaviour<DuckBall>();
    ObjectPool::Instance()->push(stock);
    // Getting the same pointer back proves the duck came from the pool and was not newly built, so
    // the life set below belongs to the body the revival must find.
    ASSERT_EQ(test::Await(*app, BallControl::Instance()->Create<DuckBall>("Duck_Stock", game->BallContainer())), duck);
    duck->LifeTime = 30;
    duck->currentLifeTime = 0.5f;
    WaveControl::Instance()->isInit = true;

    // A revival starts from a halted game, the state a drowning leaves behind. GameRevive sets it
    // running again by itself, with no GameStart here.
    game->GameStop();
    ASSERT_TRUE(game->IsCanRevive());
    game->GameRevive();
    EXPECT_EQ(duck->currentLifeTime, 30);
    EXPECT_EQ(game->CurrentReviveCount(), 1);
    EXPECT_TRUE(game->IsRun());
    EXPECT_TRUE(game->IsTimeScale());
    EXPECT_FLOAT_EQ(game->TimeScale(), config.TimeScaleSlow);
    EXPECT_FLOAT_EQ(WaveControl::Instance()->reviveToWaitCreateTime, config.reviveToWaitCreateDuckTime);
    // One revival is now used, so another is allowed only if the configured maximum is above 1.
    EXPECT_EQ(game->IsCanRevive(), config.maxReviveCount > 1);
}

TEST_F(GameControlFixture, BackHomeInEndlessEndsTheGameAndAddsToTheTotal) {
    GameData::Instance()->Load();
    StartEndless();
    game->GetScore(120, 3);
    game->BackHome();
    EXPECT_TRUE(game->IsOver());
    // The total is checked both in memory and in the preferences, since updating only the first
    // would lose it at the next start.
    EXPECT_EQ(GameData::Instance()->TotalScore(), 120);
    EXPECT_EQ(app->Prefs().GetInt("totalScore"), 120);
    EXPECT_EQ(GameData::Instance()->MaxScore(), 0);  // only a drowning offers the best score
}

TEST_F(GameControlFixture, ADrowningInEndlessHaltsTheGameAndKeepsTheBest) {
    GameData::Instance()->Load();
    StartEndless();
    game->GetScore(300, 1);
    DuckBall* duck = app->GetScene().CreateObject("duck")->AddBehaviour<DuckBall>();
    duck->index = 7;
    game->DuckDie(duck);
    EXPECT_FALSE(game->IsRun());
    EXPECT_FALSE(game->IsOver());  // waits for the player's choice
    // The best score is already stored at the halt, before the player chooses to revive or give
    // up.
    EXPECT_EQ(GameData::Instance()->MaxScore(), 300);
    EXPECT_EQ(app->Prefs().GetInt("maxScore"), 300);
}

TEST_F(GameControlFixture, EffectsComeFromThePoolAtTheirPlaceAndGoBack) {
    game->CreateSmoke({1.5f, -2});
    game->CreateUiEffectText(25, {0.5f, 0.5f}, "ScoreText");
    test::RunFrames(*app, 2);
    GameObject* smoke = game->effectContainer->FindChild("SmokeParticle");
    ASSERT_NE(smoke, nullptr);
    // Exact comparison works because 1.5, -2 and 0.5 have exact float forms; a position such as
    // 0.1 could need a tolerance.
    EXPECT_EQ(smoke->WorldPosition(), Vec2(1.5f, -2));
    GameObject* text = game->uiEffectContainer->FindChild("ScoreText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetBehaviour<EffectText>()->text, "25");
    EXPECT_EQ(text->GetBehaviour<EffectText>()->worldPos, Vec2(0.5f, 0.5f));

    test::RunFrames(*app, 90);  // longer than both effects last
    // One idle object under each name shows that the effect was handed back once and not
    // destroyed.
    EXPECT_EQ(ObjectPool::Instance()->IdleCount("SmokeParticle"), 1u);
    EXPECT_EQ(ObjectPool::Instance()->IdleCount("ScoreText"), 1u);
}

TEST(GameConfigData, GetDuckDataMatchesExactlyAndTakesTheFirst) {
    GameConfigData config;
    // The third record repeats the first one's id with another number, so finding "a" and not "c"
    // shows that the earliest match wins.
    for (auto [id, number] : {std::pair{"Duck_1-1", "a"}, {"Duck_2-1", "b"}, {"Duck_1-1", "c"}}) {
        DuckBallData d;
        d.id = id;
        d.number = number;
        config.duckTemplateDatas.push_back(d);
    }
    EXPECT_EQ(config.GetDuckData("Duck_1-1")->number, "a");
    // Ids are case-sensitive, and an id that is not found gives null, so callers must check before
    // using the result.
    EXPECT_EQ(config.GetDuckData("duck_1-1"), nullptr);
    EXPECT_EQ(config.GetDuckData("Duck_9-9"), nullptr);
}

}  // namespace
}  // namespace fm
