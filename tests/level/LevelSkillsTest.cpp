// Applying skills and their debuffs, and the discounted price.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/Log.h"
#include "level/LevelSkills.h"
#include "level/SkillConfig.h"

namespace fm {
namespace {

// Runs hand-built skills through AddSkill, AddInitSkill and AddUpgradeSkill, then reads their
// effect back from the fixture's config, on which the skills object is built. Rejected skills are
// recognised by a false return and a captured log line. Steps within a test build on each other,
// since field updates add to what is already there.
struct LevelSkillsTest : test::LevelFixture {
    LevelSkills skills{config};

    // Leaving out the debuff arguments gives an empty debuff function name, which is how the tests
    // describe a skill without a debuff.
    static UpgradeSkillConfig Skill(const char* func, float num, const char* text, const char* debuffFunc = "",
                                    float debuffNum = 0, const char* debuffText = "") {
        UpgradeSkillConfig skill;
        skill.funcName = func;
        skill.numValue = num;
        skill.strValue = text;
        skill.desc = "测试技能";
        skill.debuffFuncName = debuffFunc;
        skill.debuffNumValue = debuffNum;
        skill.debuffStrValue = debuffText;
        return skill;
    }
};

TEST_F(LevelSkillsTest, TheThreeSkillFunctions) {
    EXPECT_TRUE(skills.AddSkill(Skill("Event_UpdateField", 2, "hpLimit")));
    // The value is added, not assigned: hpLimit starts at 10, so 10 + 2 gives 12.
    EXPECT_EQ(config.HpLimit(), 12);
    EXPECT_TRUE(skills.AddInitSkill(Skill("Event_UpdateSkillEvent", 3, "SkillEvent_Combo3")));
    float value = 0;
    EXPECT_TRUE(config.GetSkillEvent("SkillEvent_Combo3", value));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(skills.AddSkill(Skill("Event_AddEquip", 1.9f, "ShootEquip")));
    std::vector<std::string> ids;
    std::vector<int> levels;
    config.GetEquips(ids, levels);
    EXPECT_EQ(ids, std::vector<std::string>{"ShootEquip"});
    EXPECT_EQ(levels, std::vector<int>{1}) << "the level is truncated";
}

TEST_F(LevelSkillsTest, ASkillNamingNothingFailsAndIsLogged) {
    struct Case { UpgradeSkillConfig skill; const char* logged; };
    const Case cases[] = {
        {Skill("Event_Teleport", 1, "hp"), "\"Event_Teleport\" is not a skill function"},
        {Skill("Event_UpdateField", 1, "hitPoints"), "Event_UpdateField: \"hitPoints\" is not a run statistic"},
        {Skill("Event_UpdateSkillEvent", 1, "SkillEvent_Fly"), "Event_UpdateSkillEvent: \"SkillEvent_Fly\" is not a skill event"},
        {Skill("Event_AddEquip", 0, ""), "Event_AddEquip: names no equipment"},
    };
    for (const Case& c : cases) {
        // Capture restarts for each case, so the count of one below belongs to that skill alone;
        // the ASSERT also guards the access to lines[0].
        Log::StartCapture();
        EXPECT_FALSE(skills.AddUpgradeSkill(c.skill));
        auto lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
    // The rejected SkillEvent_Fly must not leave an entry behind.
    EXPECT_TRUE(config.SkillEventDic().empty());
}

TEST_F(LevelSkillsTest, ADebuffRunsAfterItsSkillAndNeverUndoesIt) {
    EXPECT_TRUE(skills.AddUpgradeSkill(Skill("Event_UpdateField", 1, "initArmor", "Event_UpdateField", 0.05f, "bombRate")));
    EXPECT_EQ(Int("initArmor"), 1);
    EXPECT_EQ(Float("bombRate"), 0.05f);

    Log::StartCapture();
    // The return value reports the skill, not its debuff: the unknown debuff function still yields
    // true, and initArmor goes from 1 to 2.
    EXPECT_TRUE(skills.AddUpgradeSkill(Skill("Event_UpdateField", 1, "initArmor", "Event_Teleport", 1, "x")));
    Log::StopCapture();
    EXPECT_EQ(Int("initArmor"), 2) << "a debuff that cannot apply leaves the skill applied";

    // Full slots and no equal equipment: the skill fails, so its debuff must not run.
    for (int i = 0; i < 3; ++i) config.AddEquip("A", i);
    Log::StartCapture();
    EXPECT_FALSE(skills.AddUpgradeSkill(Skill("Event_AddEquip", 0, "B", "Event_UpdateField", 1, "initArmor")));
    Log::StopCapture();
    // Still 2 from the two earlier skills; a debuff that ran despite the failure would have made
    // it 3.
    EXPECT_EQ(Int("initArmor"), 2);
}

TEST_F(LevelSkillsTest, PricesAfterDiscountRoundUpAndNeverGoNegative) {
    struct Case { float discount; int money; int price; };
    // 5 at half off is 2.5 and costs 3; 10 at a quarter off is 7.5 and costs 8. 30 at 0.2 off must
    // stay 24, so float error just above a whole number may not push the price to 25. A discount
    // of 1.5 would give -5 and is held at 0.
    const Case cases[] = {{0, 5, 5}, {0.5f, 5, 3}, {0.25f, 10, 8}, {0.2f, 30, 24}, {0.4f, 0, 0}, {1.5f, 10, 0}};
    for (const Case& c : cases) {
        // Discounts add up, so each case needs a fresh level: left over from the case before, 0.5
        // + 0.25 would price 10 at 3 instead of 8.
        config.InitLevel();
        config.UpdateField("moneyDiscount", c.discount);
        EXPECT_EQ(skills.GetDiscountMoney(c.money), c.price) << c.discount << " off " << c.money;
    }
}

}  // namespace
}  // namespace fm
