// The weighted draw of the skills offered between levels: weights, rejections and the bound.
#include <gtest/gtest.h>

#include <map>

#include "LevelFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/SkillOfferDraw.h"
#include "level/UpgradeSkillConfigData.h"

namespace fm {
namespace {

// Fills a skill table through Add, builds a SkillOfferDraw over it and checks the indexes that
// Draw returns for a requested count, a list of skills already on display and the fixture's
// config. Skills are identified by their position in the table, so the order of the Add calls
// fixes the expected numbers. The random tests seed the generator first, which keeps their results
// repeatable.
struct SkillOfferDrawTest : test::LevelFixture {
    UpgradeSkillConfigData skills;

    // Only the weight and the eligibility condition vary; with no verifyField the skill counts as
    // eligible.
    void Add(float rate, const char* verifyField = "", float verifyValue = 0) {
        UpgradeSkillConfig skill;
        skill.funcName = "Event_UpdateField";
        skill.strValue = "hpLimit";
        skill.rate = rate;
        skill.verifyField = verifyField;
        skill.verifyValue = verifyValue;
        skills.skills.push_back(skill);
    }
};

TEST_F(SkillOfferDrawTest, WeightsAreSortedAscendingWithTheirSkillIndexes) {
    for (float rate : {5.0f, 1.0f, 3.0f, 1.0f, 0.0f}) Add(rate);
    SkillOfferDraw draw(skills);
    EXPECT_EQ(draw.Rates(), (std::vector<float>{0, 1, 1, 3, 5}));
    // Equal weights come out with the later skill first: skills 1 and 3 both weigh 1 and are
    // listed as 3, 1.
    EXPECT_EQ(draw.RateIndexs(), (std::vector<int>{4, 3, 1, 2, 0}));
}

TEST_F(SkillOfferDrawTest, AnOfferIsDrawnByWeightAndAZeroWeightNeverWins) {
    for (float rate : {1.0f, 3.0f, 0.0f, 6.0f}) Add(rate);
    SkillOfferDraw draw(skills);
    Random::Seed(5);
    std::map<int, int> first;
    const int fills = 20000;
    for (int i = 0; i < fills; ++i) {
        auto offers = draw.Draw(3, {}, config);
        ASSERT_EQ(offers.size(), 3u) << "three eligible skills, three distinct offers";
        EXPECT_NE(offers[0], offers[1]);
        EXPECT_NE(offers[1], offers[2]);
        EXPECT_NE(offers[0], offers[2]);
        // Only the first offer follows the plain weights; later ones are skewed because skills
        // already picked cannot come again.
        first[offers[0]]++;
    }
    EXPECT_EQ(first[2], 0);
    // The weights sum to 10, so the shares are 1/10, 3/10 and 6/10. Over 20000 fills each
    // tolerance is more than four standard deviations wide.
    EXPECT_NEAR(first[0] / double(fills), 0.1, 0.01);
    EXPECT_NEAR(first[1] / double(fills), 0.3, 0.015);
    EXPECT_NEAR(first[3] / double(fills), 0.6, 0.015);
}

TEST_F(SkillOfferDrawTest, OffersOnDisplayAndIneligibleSkillsAreNeverDrawnAgain) {
    Add(1);                     // 0
    Add(1, "hpLimit", 10);      // 1: hpLimit is already 10, so it is used up
    Add(1, "hpLimit", 20);      // 2: still allowed
    Add(1);                     // 3
    SkillOfferDraw draw(skills);
    Random::Seed(9);
    for (int i = 0; i < 200; ++i) {
        // Skill 3 is on display and skill 1 is used up, so a request for three returns two offers
        // instead of repeating one.
        auto offers = draw.Draw(3, {3}, config);
        ASSERT_EQ(offers.size(), 2u) << "only skills 0 and 2 are left to offer";
        for (int index : offers) EXPECT_TRUE(index == 0 || index == 2) << index;
    }
    // With every eligible skill on display nothing is left to draw, and a request for zero offers
    // is likewise empty.
    EXPECT_TRUE(draw.Draw(3, {0, 2, 3}, config).empty());
    EXPECT_TRUE(draw.Draw(0, {}, config).empty());
}

TEST_F(SkillOfferDrawTest, TheDrawIsBoundedWhenEligibleSkillsAlmostNeverWin) {
    Add(1000, "hpLimit", 10);  // takes nearly every draw and is never eligible
    Add(0.00001f);             // eligible, but wins about once in a hundred million draws
    SkillOfferDraw draw(skills);
    Random::Seed(3);
    Log::StartCapture();
    auto offers = draw.Draw(3, {}, config);
    auto lines = Log::StopCapture();
    EXPECT_TRUE(offers.empty());
    ASSERT_EQ(lines.size(), 1u);
    // The target is capped at the number of eligible skills, hence "of 1" although three were
    // requested. Giving up logs a single line, not one per rejected draw.
    EXPECT_NE(lines[0].find("skill offers: 0 of 1 found within 64 draws"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace fm
