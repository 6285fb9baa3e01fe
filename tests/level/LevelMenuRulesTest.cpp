// The level menus' rules without a scene: the fish a run's end pays, the shown form of statistics and
// skill events, and the help pages' wrap-around.
#include <gtest/gtest.h>

#include "level/LevelConfig.h"
#include "level/LevelMenuRules.h"

namespace fm {
namespace {

using namespace LevelMenuRules;

// Feeds literal inputs to the plain rule functions and compares what they return, so there is no
// fixture and no order between the tests. A FishReward is a pair: the fish to pay and the flag the
// run carries afterwards. Index 14 pays 15 fish while its neighbours 9 and 19 pay 10, and a run
// that already has its reward gets 5 with the flag false.
TEST(LevelMenuRules, AWonRunPaysFifteenForTheLongDifficultyTenOtherwiseAndFiveOnceRewarded) {
    EXPECT_EQ(WonRunFish(false, 14), (FishReward{15, true}));
    EXPECT_EQ(WonRunFish(false, 9), (FishReward{10, true}));
    EXPECT_EQ(WonRunFish(false, 19), (FishReward{10, true}));
    EXPECT_EQ(WonRunFish(true, 14), (FishReward{5, false}));
}

TEST(LevelMenuRules, ALostRunPaysFiveOnTheBossLevelOrByChanceFromLevelSix) {
    struct Case {
        bool had, boss;
        int levelIndex, draw;
        FishReward expected;
        bool needsDraw;
    };
    // The draw decides only without a former reward, off the boss level and from index 6. There 59
    // pays and 60 does not, and index 9 still pays at 89, so the limit rises with the level.
    for (const Case& c : {
             Case{false, true, 10, 100, {5, false}, false},   // the boss level, flag unchanged
             Case{true, true, 10, 0, {}, false},              // rewarded before: nothing
             Case{false, false, 5, 0, {}, false},             // below level 6 never
             Case{false, false, 6, 59, {5, true}, true},      // 59 < 60
             Case{false, false, 6, 60, {}, true},
             Case{false, false, 9, 89, {5, true}, true},
             Case{true, false, 9, 0, {}, false},
         }) {
        EXPECT_EQ(LostRunFish(c.had, c.boss, c.levelIndex, c.draw), c.expected) << c.levelIndex << " draw " << c.draw;
        // The need for a draw is asked without passing one, so a caller can skip drawing when the
        // answer is already fixed.
        EXPECT_EQ(LostRunNeedsDraw(c.had, c.boss, c.levelIndex), c.needsDraw) << c.levelIndex;
    }
}

TEST(LevelMenuRules, StatisticsShowInBracketsWithPercentagesAndShortestDecimals) {
    auto value = [](LevelFieldKind kind, int i, float f) {
        LevelFieldValue v;
        v.kind = kind;
        v.intValue = i;
        v.floatValue = f;
        return v;
    };
    EXPECT_EQ(StatValueText(value(LevelFieldKind::Float, 0, 0.25f), true), "[25%]");
    EXPECT_EQ(StatValueText(value(LevelFieldKind::Float, 0, 0.1f), true), "[10%]");
    EXPECT_EQ(StatValueText(value(LevelFieldKind::Float, 0, 0.035f), true), "[3.5%]");
    EXPECT_EQ(StatValueText(value(LevelFieldKind::Int, 3, 0), false), "[3]");
    EXPECT_EQ(StatValueText(value(LevelFieldKind::Float, 0, 1.2f), false), "[1.2]");
    EXPECT_EQ(StatValueText(value(LevelFieldKind::Float, 0, 3.0f), false), "[3]");
    EXPECT_EQ(SkillEventText("本关每得150分，回复{0}点生命", 1.5f), "本关每得150分，回复1.5点生命");
    // Each placeholder is replaced, not just the first.
    EXPECT_EQ(SkillEventText("{0}+{0}", 2), "2+2");
}

TEST(LevelMenuRules, HelpPagesWrapAtBothEnds) {
    EXPECT_EQ(NextPage(4, 5), 0);
    EXPECT_EQ(NextPage(1, 5), 2);
    EXPECT_EQ(PrePage(0, 5), 4);
    EXPECT_EQ(PrePage(3, 5), 2);
    // A count of zero needs its own answer, because an integer remainder by zero is undefined.
    EXPECT_EQ(NextPage(0, 0), 0) << "no pages, no crash";
}

}  // namespace
}  // namespace fm
