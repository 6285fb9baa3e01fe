/*
 * Drives the level controller together with the game, the pond's registry, the overlay and the
 * run's statistics, and compares their state after each step. The fixture starts a level, sets
 * life and makes bodies; a test then calls the controller directly or lets simulated seconds pass.
 * What a level reads at its start is written to the statistics before StartLevel. Tests that play
 * several levels let the running game end before the next start. The last test reads the run
 * through the control protocol's state answer.
 */
#include "level/LevelControlFixture.h"

#include <nlohmann/json.hpp>

#include "app/ControlServer.h"

#include "game/bodies/BombBall.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameConfigData.h"
#include "level/LevelSkillEvents.h"
#include "level/LevelWaveConfigData.h"

namespace fm::test {
namespace {

// A duck's level is the damage its drowning does: armor absorbs it first and hit points pay the
// rest. With armor 2 and a level-3 duck, armor falls to 0 and 3 - 2 = 1 hit point is lost; with
// armor 5, armor ends at 2 and the hit points stay at 8.
TEST_F(LevelControlTest, ADrowningCostsArmorBeforeHitPoints) {
    struct Case {
        int armor, duckLevel, armorAfter, hpLost;
    };
    for (Case c : {Case{3, 3, 0, 0}, Case{5, 3, 2, 0}, Case{2, 3, 0, 1}, Case{0, 2, 0, 2}, Case{1, 1, 0, 0}}) {
        StartLevel();
        SetLife(8, c.armor);
        // The number after the underscore sets the duck's level, so the case's level goes into the
        // name.
        auto* duck = Make<DuckBall>("Duck_" + std::to_string(c.duckLevel) + "-1", {0, 0});
        game->DuckDie(duck);
        EXPECT_EQ(Stats().Armor(), c.armorAfter) << "armor " << c.armor;
        EXPECT_EQ(Stats().Hp(), 8 - c.hpLost) << "armor " << c.armor;
        EXPECT_EQ(registry->DuckCount(), 0) << "the drowned duck leaves the pond";
        EXPECT_EQ(overlay->armorTextObj->ActiveSelf(), c.armorAfter > 0);
        // Ends this case's game so that the next pass starts a fresh level.
        game->GameOver();
    }
}

// Both counters take a difference and clamp the result: -100 leaves 0 hit points, 1000 stops at
// the run's limit, and -7 leaves armor at 0.
TEST_F(LevelControlTest, HitPointsStayWithinTheirBounds) {
    StartLevel();
    level->UpdateHp(-100);
    EXPECT_EQ(Stats().Hp(), 0);
    level->UpdateHp(1000);
    EXPECT_EQ(Stats().Hp(), Stats().HpLimit());
    level->UpdateArmor(-7);
    EXPECT_EQ(Stats().Armor(), 0);
}

// No frame runs between the drowning and the checks, so the loss has to be settled inside DuckDie
// itself.
TEST_F(LevelControlTest, TheLastHitPointLosesTheLevelInTheSameCall) {
    for (bool revivesLeft : {true, false}) {
        level->Init();
        level->UpdateLevelTotal(3);
        // Spends the revive beforehand, so the same loss ends the whole run in the second pass.
        if (!revivesLeft) level->GameRevive();
        StartLevel();
        game->GetScore(7, 1);
        // One hit point and no armor: a level-1 duck is exactly enough to lose.
        SetLife(1, 0);
        game->DuckDie(Make<DuckBall>("Duck_1-1", {0, 0}));
        EXPECT_EQ(Stats().Hp(), 0);
        EXPECT_TRUE(level->IsLevelOver());
        EXPECT_FALSE(level->isWin);
        EXPECT_TRUE(game->IsOver());
        EXPECT_EQ(level->IsRunOver(), !revivesLeft) << "with revives left the reward menu offers one";
        EXPECT_EQ(Stats().Score(), 7) << "a lost level's score still counts";
        EXPECT_EQ(Stats().Money(), 7);
        EXPECT_EQ(Stats().LevelIndex(), 0);
    }
}

// A level-2 duck is worth 2 points. A change of 3 makes that 5, whereas -4 is ignored and the
// rescue still gives 2.
TEST_F(LevelControlTest, TheScoreChangeIsAddedToARescueButNeverTakesFromIt) {
    StartLevel();
    auto* duck = Make<DuckBall>("Duck_2-1", {0, 0});
    for (auto [change, score] : {std::pair{-4, 2}, std::pair{3, 5}}) {
        // UpdateField adds to the field, so the difference to the wanted value is passed: going
        // from -4 to 3 takes 7.
        Stats().UpdateField("scoreChange", static_cast<float>(change - Stats().ScoreChange()));
        EXPECT_EQ(level->GetDuckScore(duck), score) << change;
    }
}

// Nine owned rescues do nothing and the tenth adds the event's value to the duck with the least
// life, 5 + 3 = 8. If the four earlier rescues counted, the gift would come during the loop of
// nine.
TEST_F(LevelControlTest, TheTenthRescueWithTheEventOwnedGivesTheWeakestDuckLife) {
    StartLevel();
    auto* weak = Make<DuckBall>("Duck_1-1", {-2, 0});
    auto* strong = Make<DuckBall>("Duck_2-1", {2, 0});
    weak->SetLifeTime(5);
    for (int i = 0; i < 4; ++i) level->MergeDuck(strong);  // not counted: the event is not owned yet
    Stats().UpdateSkillEvent("SkillEvent_MergeDuck", 3);
    for (int i = 0; i < 9; ++i) level->MergeDuck(strong);
    EXPECT_FLOAT_EQ(weak->CurrentLife(), 5);
    level->MergeDuck(strong);
    EXPECT_FLOAT_EQ(weak->CurrentLife(), 8);
    EXPECT_FLOAT_EQ(strong->CurrentLife(), strong->LifeTime);
}

// The event's value is the healing per threshold. The total runs through 149, 150, 299, 599 and
// 600. One call heals for one threshold at most, which is why a single point at the end can still
// bring 2 hit points.
TEST_F(LevelControlTest, TheScoreHealsAt150AndThenAt300) {
    Stats().UpdateSkillEvent("SkillEvent_GetScore", 2);
    StartLevel();
    SetLife(1, 0);
    game->GetScore(149, 0);
    EXPECT_EQ(Stats().Hp(), 1);
    game->GetScore(1, 0);
    EXPECT_EQ(Stats().Hp(), 3);
    game->GetScore(149, 0);
    EXPECT_EQ(Stats().Hp(), 3);
    game->GetScore(300, 0);  // 599: past two thresholds, heals once
    EXPECT_EQ(Stats().Hp(), 5);
    game->GetScore(1, 0);  // 600: catches up
    EXPECT_EQ(Stats().Hp(), 7);
}

// 60 is a multiple of 3, 4 and 5 while 59 is a multiple of none of them, so the score stays 0 at
// 59 and all three effects arrive together at 60.
TEST_F(LevelControlTest, ComboCount60FiresAllThreeComboEvents) {
    Stats().UpdateSkillEvent("SkillEvent_Combo3", 2);
    Stats().UpdateSkillEvent("SkillEvent_Combo4", 1);
    Stats().UpdateSkillEvent("SkillEvent_Combo5", 1);
    StartLevel();
    auto* calm = Make<DuckBall>("Duck_1-1", {1, 1});
    Make<DuckBall>("Duck_2-1", {-1, -1});
    level->ShowComboCount(59, {0, 0});
    EXPECT_EQ(game->Score(), 0);
    level->ShowComboCount(60, {0, 0});
    EXPECT_EQ(calm->gameObject()->ActiveSelf(), false) << "Combo4 rescued the level-1 duck";
    EXPECT_EQ(registry->DuckCount(), 1) << "and only it";
    EXPECT_EQ(game->Score(), 2 + 1) << "Combo3's 2 and the rescued duck's 1";
    EXPECT_EQ(Stats().Armor(), 1) << "Combo5";
}

// Each unsuitable duck fails one condition: it is aimed at, above level 1 or still entering. Of
// the four ducks one is rescued and three remain, even with an event value of 3.
TEST_F(LevelControlTest, Combo4RescuesOnlyCalmReadyLevel1Ducks) {
    Stats().UpdateSkillEvent("SkillEvent_Combo4", 3);
    StartLevel();
    Make<DuckBall>("Duck_1-1", {1, 1})->BeShoot(100);  // a machine aims at it
    Make<DuckBall>("Duck_2-1", {0, -2});
    auto* free = Make<DuckBall>("Duck_1-1", {2, -2});
    Make<DuckBall>("Duck_1-1", {-1, 1}, 0, false);  // still entering (made last: no frame makes it ready)
    level->ShowComboCount(4, {0, 0});
    EXPECT_FALSE(free->gameObject()->ActiveSelf());
    EXPECT_EQ(registry->DuckCount(), 3);
}

// An event's value is the size of its effect: 2 armor when a bomb appears, 5 points when it ends,
// 3 more life for the weakest duck on a meteorite (5 + 3 = 8), and a slowdown lasting 4 on a
// tentacle.
TEST_F(LevelControlTest, HazardAndRescueEventsDoWhatTheySay) {
    Stats().UpdateSkillEvent("SkillEvent_AppearBomb", 2);
    Stats().UpdateSkillEvent("SkillEvent_BombDie", 5);
    Stats().UpdateSkillEvent("SkillEvent_AppearMeteorite", 3);
    Stats().UpdateSkillEvent("SkillEvent_AppearTentacle", 4);
    Stats().UpdateSkillEvent("SkillEvent_TentacleDie", 2);
    Stats().UpdateSkillEvent("SkillEvent_ManualLiftingDuck", 1);
    StartLevel();
    auto* weak = Make<DuckBall>("Duck_1-1", {-2, 0});
    auto* other = Make<DuckBall>("Duck_2-1", {2, 0});
    weak->SetLifeTime(5);
    auto* bomb = app->GetScene().CreateObject("Bomb")->AddBehaviour<BombBall>();

    level->OnPondEvent({"AppearBomb", bomb->Position()});
    EXPECT_EQ(Stats().Armor(), 2);
    level->OnPondEvent({"BombDie", bomb->Position()});
    EXPECT_EQ(game->Score(), 5);
    level->OnPondEvent({"AppearMeteorite"});
    EXPECT_FLOAT_EQ(weak->CurrentLife(), 8);
    level->OnPondEvent({"AppearTentacle"});
    EXPECT_FLOAT_EQ(weak->timeScale, PondConfig().TimeScaleSlow);
    EXPECT_FLOAT_EQ(weak->resetTime, 4);
    // The third member is the duck concerned. It alone gains 2, even above its own LifeTime; the
    // weak duck stays at 8.
    level->OnPondEvent({"TentacleDie", {0, 0}, other});
    EXPECT_FLOAT_EQ(other->CurrentLife(), other->LifeTime + 2);
    for (int i = 0; i < 9; ++i) level->ManualLiftingDuck(other);
    EXPECT_FLOAT_EQ(weak->CurrentLife(), 8);
    level->ManualLiftingDuck(other);
    EXPECT_FLOAT_EQ(weak->CurrentLife(), 9) << "the 10th manual rescue gives every duck life";
    EXPECT_FLOAT_EQ(other->CurrentLife(), other->LifeTime + 3);
}

// Without ownership even combo 60 and a tenth rescue leave armor, score and life alone. A pond
// event with an unfamiliar name passes through without effect as well.
TEST_F(LevelControlTest, EventsNotOwnedDoNothing) {
    StartLevel();
    auto* duck = Make<DuckBall>("Duck_1-1", {0, 0});
    duck->SetLifeTime(5);
    auto* bomb = app->GetScene().CreateObject("Bomb")->AddBehaviour<BombBall>();
    level->OnPondEvent({"AppearBomb", bomb->Position()});
    level->OnPondEvent({"BombDie", bomb->Position()});
    level->OnPondEvent({"AppearMeteorite"});
    level->OnPondEvent({"AppearSomethingNew"});
    level->ShowComboCount(60, {0, 0});
    for (int i = 0; i < 10; ++i) level->MergeDuck(duck);
    EXPECT_EQ(Stats().Armor(), 0);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_FLOAT_EQ(duck->CurrentLife(), 5);
    EXPECT_EQ(level->mergeDuckCount, 0) << "the counter does not move either";
}

// The 6 is added to the bomb's own LifeTime while a level is played; a bomb made in the endless
// game gets LifeTime alone.
TEST_F(LevelControlTest, TheShopsLongerFuseReachesEveryNewBomb) {
    Stats().UpdateField("bombLifeTimeExtend", 6);
    StartLevel();
    auto* bomb = Make<BombBall>("Bomb", {0, 0});
    EXPECT_FLOAT_EQ(bomb->CurrentLife(), bomb->LifeTime + 6);
    game->GameOver();
    StartEndless();
    bomb = Make<BombBall>("Bomb", {0, 0});
    EXPECT_FLOAT_EQ(bomb->CurrentLife(), bomb->LifeTime) << "the endless game knows no such bonus";
}

// The checks fall at 16.9, 17.1, 20.1 and 22.1 seconds: the warning appears between the first two
// and the boss is there at the third. The last stretch gives a second boss time to show up in the
// log.
TEST_F(LevelControlTest, TheBossLevelCountsDownWithOneWarningThenAsksForTheBoss) {
    // With one normal level in the run, a single NextLevel reaches the boss level.
    level->UpdateLevelTotal(1);
    ASSERT_TRUE(Stats().NextLevel());
    ASSERT_TRUE(Stats().IsBossLevel());
    StartLevel();
    Log::StartCapture();
    Seconds(16.9f);
    EXPECT_FALSE(overlay->IsBossWarningShown());
    Seconds(0.2f);
    EXPECT_TRUE(overlay->IsBossWarningShown());
    EXPECT_FALSE(level->isHasBoss);
    Seconds(3.0f);
    EXPECT_TRUE(level->isHasBoss);
    EXPECT_FALSE(overlay->IsBossWarningShown()) << "the boss's arrival takes the warning down";
    Seconds(2.0f);
    EXPECT_EQ(Count(Log::StopCapture(), "boss: life"), 1) << "the boss is made once";
    EXPECT_FALSE(level->IsLevelOver()) << "the boss level has no clock";
}

// At a rate of 4, ducks are due at 4, 8 and 12 seconds, which gives none by 3.9 and three by 12.1.
TEST_F(LevelControlTest, PropDucksComeEveryDuckPropRateSecondsOnEveryLevel) {
    for (bool boss : {false, true}) {
        // Starts the run over for each pass. UpdateField adds, so a rate carried over would become
        // 8 in the second pass.
        level->Init();
        level->UpdateLevelTotal(1);
        if (boss) Stats().NextLevel();
        Stats().UpdateField("duckPropRate", 4);
        StartLevel();
        Seconds(3.9f);
        EXPECT_EQ(CountOf(registry->DuckBalls(), "Duck_Prop"), 0) << boss;
        Seconds(8.2f);
        EXPECT_EQ(CountOf(registry->DuckBalls(), "Duck_Prop"), 3) << boss;
        game->GameStop();
        // Longer than one interval, so a timer that kept running would add a fourth duck.
        Seconds(5);
        EXPECT_EQ(CountOf(registry->DuckBalls(), "Duck_Prop"), 3) << "a halted game gathers no time";
        game->GameOver();
    }
}

// A win goes through three stages: a running combo settlement holds it back, then isWin is set
// while the pond is being cleared, and after the clearing the level is over with its score and
// money booked.
TEST_F(LevelControlTest, TheWinWaitsForARunningSettlementThenClearsThePond) {
    StartLevel();
    Make<DuckBall>("Duck_1-1", {0, 0});
    game->GetScore(12, 1);
    combo->isComboSettlement = true;
    // The clock runs out well within the next second, so the settlement flag is what delays the
    // win.
    level->waveTime = 0.1f;
    Seconds(1);
    EXPECT_FALSE(level->isWin);
    EXPECT_FALSE(level->IsLevelOver());
    combo->isComboSettlement = false;
    Frames(2);
    EXPECT_TRUE(level->isWin) << "the hand stops as the clearing starts";
    EXPECT_FALSE(level->IsLevelOver());
    Seconds(1);
    EXPECT_TRUE(level->IsLevelOver());
    EXPECT_TRUE(game->IsOver());
    EXPECT_EQ(Stats().LevelIndex(), 1);
    EXPECT_EQ(Stats().Score(), 12);
    EXPECT_EQ(Stats().Money(), 12);
    EXPECT_FALSE(level->IsRunOver());
}

// UpdateLevelTotal counts the normal levels; the boss level follows them, so a run of 1 has the
// boss as number 2.
TEST_F(LevelControlTest, WinningTheLastNormalLevelLeadsToTheBossAndWinningThatEndsTheRun) {
    level->UpdateLevelTotal(1);
    StartLevel();
    level->waveTime = 0.05f;
    Seconds(1);
    ASSERT_TRUE(level->IsLevelOver());
    EXPECT_TRUE(Stats().IsBossLevel());
    EXPECT_FALSE(level->IsRunOver());
    EXPECT_EQ(level->LevelNumber(), 2);
    StartLevel();
    // The boss level has no clock, so the boss's death is what wins it.
    level->BossDie();
    Seconds(1);
    EXPECT_TRUE(level->IsRunOver());
    EXPECT_TRUE(level->IsRunWon());
}

// Leaving ends the game, but the 30 points are dropped, unlike those of a lost level.
TEST_F(LevelControlTest, GoingHomeAddsNothingToTheRun) {
    StartLevel();
    game->GetScore(30, 1);
    game->BackHome();
    EXPECT_TRUE(game->IsOver());
    EXPECT_TRUE(level->IsLeft());
    EXPECT_EQ(Stats().Score(), 0);
    EXPECT_EQ(Stats().Money(), 0);
    EXPECT_FALSE(overlay->IsLifeDangerShown());
}

// The sum decides: 2 + 1 = 3 shows the marker and 2 + 2 = 4 does not, although the hit points are
// equal.
TEST_F(LevelControlTest, TheDangerMarkerShowsAtThreeOrLessOfHitPointsAndArmor) {
    StartLevel();
    struct Case {
        int hp, armor;
        bool danger;
    };
    for (Case c : {Case{4, 0, false}, Case{3, 0, true}, Case{2, 1, true}, Case{2, 2, false}, Case{1, 0, true}}) {
        SetLife(c.hp, c.armor);
        level->UpdateArmor(0);  // the overlay follows every change
        EXPECT_EQ(overlay->IsLifeDangerShown(), c.danger) << c.hp << "+" << c.armor;
    }
}

TEST_F(LevelControlTest, AnUnknownSkillEventIsAbandonedAndLogged) {
    StartLevel();
    Log::StartCapture();
    EXPECT_FALSE(level->ExecuteSkillEvent("SkillEvent_Nothing", {}));
    EXPECT_EQ(Count(Log::StopCapture(), "\"SkillEvent_Nothing\" has no handler"), 1);
    // Has asks for the handler alone, so ids not set off by other tests here, such as
    // SkillEvent_DuckDie, are covered too.
    for (const char* id : {"SkillEvent_MergeDuck", "SkillEvent_GetScore", "SkillEvent_Combo3", "SkillEvent_Combo4",
                           "SkillEvent_Combo5", "SkillEvent_AppearMeteorite", "SkillEvent_AppearBomb", "SkillEvent_BombDie",
                           "SkillEvent_AppearTentacle", "SkillEvent_TentacleDie", "SkillEvent_DuckDie",
                           "SkillEvent_ManualLiftingDuckL3", "SkillEvent_ManualLiftingDuckL4", "SkillEvent_ManualLiftingDuck"})
        EXPECT_TRUE(LevelSkillEvents::Has(id)) << id;
}

// A total above the table and a total of 0 are both refused with a log line, and the earlier total
// stands. LevelIndexTotal is the last normal index, so 3 levels read as 2.
TEST_F(LevelControlTest, ARunLongerThanTheLevelTableIsRefused) {
    Log::StartCapture();
    level->UpdateLevelTotal(99);
    level->UpdateLevelTotal(0);
    EXPECT_EQ(Count(Log::StopCapture(), "does not fit the level table"), 2);
    EXPECT_EQ(Stats().LevelIndexTotal(), 2) << "the run keeps its 3 levels";
}

// initArmor has to be written before StartLevel, which turns it into the level's armor.
TEST_F(LevelControlTest, TheLevelStartsFromItsTableEntry) {
    Stats().UpdateField("initArmor", 2);
    StartLevel();
    EXPECT_EQ(Stats().Hp(), Stats().HpLimit());
    EXPECT_EQ(Stats().Armor(), 2);
    EXPECT_FLOAT_EQ(level->waveTime, Stats().CurrentLevelWaveConfig()->waveTime);
    EXPECT_TRUE(waves->IsInit());
    EXPECT_FALSE(level->isWin);
}

}  // namespace
}  // namespace fm::test

namespace fm::test {
namespace {

// The control protocol's state answer carries the run.
TEST_F(LevelControlTest, TheStateAnswerCarriesTheRun) {
    Stats().UpdateSkillEvent("SkillEvent_Combo3", 3);
    Stats().AddEquip("ShootEquip", 0);
    StartLevel();
    level->UpdateArmor(2);
    // Handle takes the request text directly and returns the answer as JSON, so the test needs no
    // connection.
    ControlServer control{*app};
    nlohmann::json state = control.Handle(R"({"cmd": "state"})");
    ASSERT_TRUE(state["ok"]);
    const auto& run = state["level"];
    // The answer counts levels from 1, whereas LevelIndex counts from 0.
    EXPECT_EQ(run["index"], 1);
    EXPECT_EQ(run["levels"], 3);
    EXPECT_EQ(run["hp"], Stats().Hp());
    EXPECT_EQ(run["armor"], 2);
    EXPECT_EQ(run["money"], 0);
    // The time passes through JSON, so a small tolerance absorbs rounding.
    EXPECT_NEAR(run["timeLeft"].get<float>(), level->waveTime, 1e-4);
    EXPECT_EQ(run["skillEvents"]["SkillEvent_Combo3"], 3);
    ASSERT_EQ(run["equips"].size(), 1u);
    EXPECT_EQ(run["equips"][0]["id"], "ShootEquip");
    EXPECT_EQ(run["equips"][0]["level"], 0);
}

}  // namespace
}  // namespace fm::test
