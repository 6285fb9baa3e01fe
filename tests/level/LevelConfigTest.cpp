// The run statistics: field-name arithmetic, eligibility tests, spawn weights, equipment slots, level
// progression and the bounds of hit points and armor.
#include <gtest/gtest.h>

#include <limits>

#include "LevelFixture.h"
#include "engine/Log.h"

namespace fm {
namespace {

using test::LevelFixture;

TEST_F(LevelFixture, RunStartAndLevelStartValues) {
    EXPECT_EQ(config.Hp(), 10);
    EXPECT_EQ(config.HpLimit(), 10);
    EXPECT_FLOAT_EQ(config.CreateRingTime(), 1.2f);
    EXPECT_FALSE(config.IsHasComboReward());
    EXPECT_TRUE(config.IsFullOfHp());
    // The initial armor is the value InitLevel puts back, so it outlasts the start of a level. The
    // 4 lost hit points are refilled to 10, and the discount lasts for one level and returns to 0.
    config.UpdateInitArmor(2);
    config.UpdateHp(-4);
    config.UpdateField("moneyDiscount", 0.2f);
    config.InitLevel();
    EXPECT_EQ(config.Hp(), 10);
    EXPECT_EQ(config.Armor(), 2);
    EXPECT_FLOAT_EQ(config.MoneyDiscount(), 0);

    // InitConfig goes further than InitLevel: it also forgets the level reached, the skill events
    // and the equipment, so everything set here must be gone.
    config.UpdateLevelTotal(3);
    config.NextLevel();
    config.UpdateSkillEvent("SkillEvent_Combo3", 3);
    config.AddEquip("ShootEquip", 0);
    config.InitConfig();
    EXPECT_EQ(config.LevelIndex(), 0);
    EXPECT_EQ(config.LevelIndexTotal(), 0);
    EXPECT_TRUE(config.SkillEventDic().empty());
    std::vector<std::string> ids;
    std::vector<int> levels;
    config.GetEquips(ids, levels);
    EXPECT_TRUE(ids.empty() && levels.empty());
}

TEST_F(LevelFixture, FieldNameArithmetic) {
    struct Case { const char* field; float update; float expected; };
    // Each case starts from a fresh run: hp 10 of 10, score 0, every rate 0.
    const Case cases[] = {
        {"score", 2.7f, 2},            // integers truncate toward zero
        {"score", -2.7f, -2},
        {"hp", -2.7f, 8},
        {"scoreChange", 0.99f, 0},
        {"duckL2Rate", 0.1f, 0.1f},    // floats land on the three-decimal grid
        {"duckL2Rate", 0.12345f, 0.123f},
        {"duckL2Rate", 0.0005f, 0},    // halves go to the even neighbour
        {"duckL2Rate", 0.0015f, 0.002f},
        {"duckL2Rate", 0.0025f, 0.002f},
        {"duckL2Rate", 0.0035f, 0.004f},
        {"createRingTime", -0.1f, 1.1f},
    };
    // For integers the update is truncated before it is added, not the sum afterwards: hp with
    // -2.7 gives 10 - 2 = 8, where truncating 7.3 would give 7. Floats are added first and then
    // rounded to three decimals.
    for (const Case& c : cases) {
        config.InitConfig();
        ASSERT_TRUE(config.UpdateField(c.field, c.update)) << c.field;
        auto value = config.GetField(c.field);
        float actual = value->kind == LevelFieldKind::Int ? static_cast<float>(value->intValue) : value->floatValue;
        // Compared exactly and not within a tolerance, because a value on the grid has to equal
        // the authored number to the last bit.
        EXPECT_EQ(actual, c.expected) << c.field << " + " << c.update;
    }

    config.InitConfig();
    config.UpdateField("meteoriteRate", 0.1f);
    config.UpdateField("meteoriteRate", 0.2f);
    EXPECT_EQ(Float("meteoriteRate"), 0.3f) << "0.1 + 0.2 is exactly the authored 0.3";

    // Flags, the map and the lists are left alone, and the update still counts as done.
    EXPECT_TRUE(config.UpdateField("isBossLevel", 1));
    EXPECT_FALSE(config.IsBossLevel());
    EXPECT_TRUE(config.UpdateField("equipIds", 1));
    EXPECT_TRUE(config.UpdateField("skillEventDic", 1));
    EXPECT_TRUE(config.SkillEventDic().empty());

    EXPECT_FALSE(config.UpdateField("hitPoints", 1));
    EXPECT_FALSE(config.GetField("hitPoints").has_value());
    EXPECT_FALSE(config.UpdateField("Hp", 1)) << "names are exact";

    // A number past the integer range saturates instead of wrapping around.
    config.UpdateField("score", 3.0e9f);
    // The sum would be 3,000,000,000, above the largest int of 2,147,483,647. Converting such a
    // float to int directly is undefined in C++, so the bound has to be applied first.
    EXPECT_EQ(config.Score(), std::numeric_limits<int>::max());
}

TEST_F(LevelFixture, HitPointsAndArmorStayInBoundsWhateverChangesThem) {
    config.UpdateHp(-1);
    // 10 - 1 + 10 would be 19 without the limit.
    config.UpdateHp(+10);
    EXPECT_EQ(config.Hp(), 10) << "stops at hpLimit";
    config.UpdateHp(-25);
    EXPECT_EQ(config.Hp(), 0);
    config.UpdateArmor(3);
    config.UpdateArmor(-5);
    EXPECT_EQ(config.Armor(), 0);

    config.InitLevel();
    config.UpdateField("hp", 2.7f);
    EXPECT_EQ(config.Hp(), 10) << "a field update never lifts hp over its limit";
    config.UpdateField("hp", -40);
    EXPECT_EQ(config.Hp(), 0);
    config.UpdateField("armor", -9);
    EXPECT_EQ(config.Armor(), 0);
    config.InitLevel();
    // The limit falls from 10 to 6 and takes hp along, so hp is still full. Raising the limit by 3
    // afterwards gives 6 of 9, since the added room is not filled.
    config.UpdateField("hpLimit", -4);
    EXPECT_EQ(config.Hp(), 6) << "a lower limit pulls hp down with it";
    EXPECT_TRUE(config.IsFullOfHp());
    config.UpdateUpLimit(3);
    EXPECT_EQ(config.Hp(), 6);
    EXPECT_FALSE(config.IsFullOfHp());
}

TEST_F(LevelFixture, SkillEventsStoreTheFirstAmountAsGivenAndThenStayOnTheGrid) {
    // Starts at -1 to show that a failed lookup writes 0 into the output instead of leaving it as
    // it was.
    float value = -1;
    EXPECT_FALSE(config.GetSkillEvent("SkillEvent_GetScore", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(config.UpdateSkillEvent("SkillEvent_GetScore", 0.12345f));
    ASSERT_TRUE(config.GetSkillEvent("SkillEvent_GetScore", value));
    EXPECT_EQ(value, 0.12345f);
    config.UpdateSkillEvent("SkillEvent_GetScore", 0.1f);
    config.GetSkillEvent("SkillEvent_GetScore", value);
    // The first amount was kept unrounded, so the sum is 0.12345 + 0.1 = 0.22345, and the grid
    // makes it 0.223.
    EXPECT_EQ(value, 0.223f);
    EXPECT_FALSE(config.UpdateSkillEvent("SkillEvent_Fly", 1));
    EXPECT_EQ(config.SkillEventDic().size(), 1u);
}

// For an owned skill event the sign of the bound gives the direction: 6 passes under a bound of 9,
// and -2 passes over a bound of -3. For createRingTime the bound is a floor although it is
// positive: at 0.6 it passes with 0.5 and fails with 0.6. Reaching a bound exactly is enough to
// stop the offer.
TEST_F(LevelFixture, VerifyFieldBounds) {
    config.UpdateSkillEvent("SkillEvent_Combo3", 6);
    config.UpdateSkillEvent("SkillEvent_Combo5", -2);
    config.UpdateField("createRingTime", -0.6f);
    struct Case { const char* field; float bound; bool offered; };
    const Case cases[] = {
        {"SkillEvent_Combo3", 9, true},    // owned, below the upper bound
        {"SkillEvent_Combo3", 6, false},   // reached it
        {"SkillEvent_Combo3", 0, false},   // a bound of 0 never passes
        {"SkillEvent_Combo5", -3, true},   // above the lower bound
        {"SkillEvent_Combo5", -2, false},
        {"SkillEvent_Combo4", 3, true},    // not owned yet, and no field of that name
        {"hpLimit", 10, false},            // an integer equal to the bound
        {"hpLimit", 20, true},
        {"createRingTime", 0.6f, false},   // 1.2 - 0.6 lands exactly on the bound
        {"createRingTime", 0.5f, true},
        {"isBossLevel", 1, false},         // other kinds never pass
        {"equipIds", 1, false},
        {"nonsense", 1, true},
    };
    // A name that is neither a field nor an owned event passes, which is what lets a skill event
    // be offered for the first time. A misspelt name passes in the same way, so this call does not
    // reveal it.
    for (const Case& c : cases) EXPECT_EQ(config.VerifyField(c.field, c.bound), c.offered) << c.field << " " << c.bound;
}

TEST_F(LevelFixture, SpawnWeightsFollowTheLevelTable) {
    std::vector<float> values;
    std::vector<std::string> ids;
    config.GetBallRates(values, ids);
    EXPECT_TRUE(values.empty() && ids.empty()) << "no positive weight, no table";
    config.GetRingRates(values, ids);
    EXPECT_TRUE(values.empty() && ids.empty());

    config.UpdateField("duckL2Rate", 0.1f);
    config.UpdateField("duckL3Rate", 0.2f);
    config.UpdateField("duckL4Rate", 0.3f);
    config.UpdateField("bombRate", 0.05f);
    config.UpdateField("meteoriteRate", -0.5f);  // not positive: left out
    config.UpdateField("tentacleRate", 0.04f);
    config.UpdateField("univeRingRate", 0.15f);
    // With two normal levels, the first NextLevel reaches the second entry of the level table and
    // the next one the boss level. The duck ids come from that entry, while the weights come from
    // the fields set above.
    config.UpdateLevelTotal(2);
    config.NextLevel();
    config.GetBallRates(values, ids);
    // Ids and values are parallel lists. A closing entry with an empty id and weight 1 follows the
    // positive weights, and it is left out when there are none, as the first checks show. The same
    // vectors are passed again for the rings and hold just the ring entries afterwards, so a call
    // replaces the old content.
    EXPECT_EQ(ids, (std::vector<std::string>{"Duck_2-2", "Duck_3-2", "Duck_4-2", "Bomb", "Tentacle", ""}));
    EXPECT_EQ(values, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.05f, 0.04f, 1}));
    config.GetRingRates(values, ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"Ring_Unive", ""}));
    EXPECT_EQ(values, (std::vector<float>{0.15f, 1}));

    config.NextLevel();
    ASSERT_TRUE(config.IsBossLevel());
    config.GetBallRates(values, ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"Duck_2-2", "Bomb", "Tentacle", ""})) << "the boss level has no level-3 or -4 ducks";
}

TEST_F(LevelFixture, LevelsAdvanceIntoTheBossLevelAndEndThere) {
    // The total counts normal levels, and the run starts on index 0. Two steps therefore reach
    // index 2, the third changes to the boss level without moving the index, and the fourth has
    // nowhere to go.
    config.UpdateLevelTotal(3);
    EXPECT_TRUE(config.NextLevel());
    EXPECT_TRUE(config.NextLevel());
    EXPECT_EQ(config.LevelIndex(), 2);
    EXPECT_FALSE(config.IsBossLevel());
    EXPECT_TRUE(config.NextLevel());
    EXPECT_TRUE(config.IsBossLevel());
    EXPECT_EQ(config.LevelIndex(), 2) << "the boss level reuses the last normal level's entry";
    EXPECT_FALSE(config.NextLevel());
    EXPECT_EQ(config.LevelIndex(), 2);
}

TEST_F(LevelFixture, RateUpdatesApplyInOrderAndStopAtAnUnknownField) {
    config.UpdateLevelTotal(3);
    config.NextLevel();
    EXPECT_TRUE(config.ApplyLevelUpdateRates());
    // The updates add up from level to level: bombRate gets 0.05 here and another 0.05 at the next
    // level, which makes the 0.1 checked below.
    EXPECT_EQ(Float("bombRate"), 0.05f);
    EXPECT_EQ(Float("duckL2Rate"), 0.1f);

    config.NextLevel();
    Log::StartCapture();
    // There is no rollback. A caller that gets false is left with the updates made before the
    // unknown name.
    EXPECT_FALSE(config.ApplyLevelUpdateRates());
    auto lines = Log::StopCapture();
    EXPECT_EQ(Float("bombRate"), 0.1f) << "updates before the bad one are applied";
    EXPECT_EQ(Float("duckL2Rate"), 0.1f) << "the step is abandoned at the bad one";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"nonsense\""), std::string::npos) << lines[0];
}

TEST_F(LevelFixture, ALevelBeyondTheTableIsLoggedAndSpawnsNothingSpecial) {
    config.UpdateLevelTotal(9);
    // Five steps from index 0 lead to index 5, which the log counts from 1 as level 6. The total
    // of 9 allows this although the table has just 3 entries.
    for (int i = 0; i < 5; ++i) config.NextLevel();
    // A positive weight is set on purpose: it would normally give a table, so the empty list below
    // is caused by the missing level entry.
    config.UpdateField("bombRate", 0.5f);
    Log::StartCapture();
    std::vector<float> values;
    std::vector<std::string> ids;
    config.GetBallRates(values, ids);
    EXPECT_EQ(config.CurrentLevelWaveConfig(), nullptr);
    EXPECT_FALSE(config.ApplyLevelUpdateRates());
    auto lines = Log::StopCapture();
    EXPECT_TRUE(ids.empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("level 6 lies beyond the level table of LevelWaveConfigData.json (3 levels)"), std::string::npos)
        << lines[0];
}

TEST_F(LevelFixture, EquipmentSlotsNeverExceedTheLimit) {
    EXPECT_TRUE(config.AddEquip("A", 1));
    EXPECT_TRUE(config.AddEquip("B", 1));
    // Equal equipment may fill two slots while there is room. The third slot is the last one, so
    // the next call can no longer add.
    EXPECT_TRUE(config.AddEquip("A", 1));
    std::vector<std::string> ids;
    std::vector<int> levels;

    // Full: a new equipment raises the first equal slot, or is refused.
    EXPECT_TRUE(config.AddEquip("B", 1));
    config.GetEquips(ids, levels);
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 1}));
    EXPECT_FALSE(config.AddEquip("C", 1));
    // The B in its slot has risen to level 2, so no B of level 1 is left to raise, and the call is
    // refused like the one for C.
    EXPECT_FALSE(config.AddEquip("B", 1));
    config.GetEquips(ids, levels);
    EXPECT_EQ(ids.size(), 3u);

    // A slot can be upgraded when another slot holds the same id at the same level. Slot 0 finds
    // its partner in slot 2, while slot 1 has none.
    EXPECT_TRUE(config.CheckEquipIsCanUpgrade(0, "A", 1));
    EXPECT_FALSE(config.CheckEquipIsCanUpgrade(1, "B", 2)) << "only itself";

    // Two equal slots merge: the first rises, the second goes.
    EXPECT_TRUE(config.UpgradeEquip("A", 1, 2, true));
    config.GetEquips(ids, levels);
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(levels, (std::vector<int>{2, 2}));
    EXPECT_FALSE(config.UpgradeEquip("A", 2, 2, true)) << "a single A2 has nothing to merge with";
    config.GetEquips(ids, levels);
    EXPECT_EQ(levels, (std::vector<int>{2, 2}));

    config.RemoveEquip(0);
    Log::StartCapture();
    // Only one slot is left, so index 5 does not exist. The call writes one log line and leaves
    // the list as it is.
    config.RemoveEquip(5);
    EXPECT_EQ(Log::StopCapture().size(), 1u);
    config.GetEquips(ids, levels);
    EXPECT_EQ(ids, (std::vector<std::string>{"B"}));
}

TEST_F(LevelFixture, RevivesUpToTheLimit) {
    EXPECT_TRUE(config.IsCanRevive());
    // reviveCount holds the revives already used, and here a single one reaches the limit.
    // Lowering the count by 1 therefore makes room for another.
    config.UpdateRevive(1);
    EXPECT_FALSE(config.IsCanRevive());
    config.UpdateField("reviveCount", -1);
    EXPECT_TRUE(config.IsCanRevive()) << "a bought revive gives one back";
}

}  // namespace
}  // namespace fm
