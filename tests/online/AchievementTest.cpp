// Achievements: each rule at its threshold, what the cache holds back, the module's events.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "data/GameDatabase.h"
#include "engine/Log.h"
#include "game/control/GameConfigData.h"
#include "meta/StoryData.h"
#include "services/AchievementCallback.h"

namespace fm {
namespace {

using Rule = void (OnlineControl::*)(int);

struct RuleCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and keep to letters and digits.
    const char* name;
    Rule rule;
    int figure;
    const char* reaches;  // nullptr: nothing
};

class AchievementRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(AchievementRule, ReachesAtItsThreshold) {
    const RuleCase& c = GetParam();
    // A new game for each case, so an achievement reached in one cannot be held back by the cache
    // in another.
    test::OnlineGame game(test::OnlineSetup{});
    (OnlineControl::Instance()->*c.rule)(c.figure);
    // The whole list is compared, so an extra achievement fails the case just as a missing one
    // does.
    std::vector<std::string> expected;
    if (c.reaches) expected.push_back(c.reaches);
    EXPECT_EQ(game.platform->reached, expected);
}

// A score reaches only the highest step it has passed: 1000 gives Ach_Score02 and not Ach_Score01
// as well. The reward count is matched exactly, so 15 reaches its achievement and 16 does not.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, AchievementRule,
    ::testing::Values(RuleCase{"Score499", &OnlineControl::UpdateScoreAch, 499, nullptr},
                      RuleCase{"Score500", &OnlineControl::UpdateScoreAch, 500, "Ach_Score01"},
                      RuleCase{"Score1000", &OnlineControl::UpdateScoreAch, 1000, "Ach_Score02"},
                      RuleCase{"Score1500", &OnlineControl::UpdateScoreAch, 1500, "Ach_Score03"},
                      RuleCase{"Combo11", &OnlineControl::UpdateComboCountAch, 11, nullptr},
                      RuleCase{"Combo12", &OnlineControl::UpdateComboCountAch, 12, "Ach_Combo01"},
                      RuleCase{"RewardCount14", &OnlineControl::UpdateComboRewardCountAch, 14, nullptr},
                      RuleCase{"RewardCount15", &OnlineControl::UpdateComboRewardCountAch, 15, "Ach_ComboReward01"},
                      RuleCase{"RewardCount16", &OnlineControl::UpdateComboRewardCountAch, 16, nullptr},
                      RuleCase{"RewardScore39", &OnlineControl::UpdateComboRewardScoreAch, 39, nullptr},
                      RuleCase{"RewardScore40", &OnlineControl::UpdateComboRewardScoreAch, 40, "Ach_ComboReward02"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Achievements, TheStoryAndVideoRulesFollowTheConfiguration) {
    test::OnlineGame game(test::OnlineSetup{});
    int chapters = static_cast<int>(GameDatabase::Instance()->GetData<StoryData>()->storyChapters.size());
    int videos = GameDatabase::Instance()->GetData<GameConfigData>()->maxShowVideoCount;
    OnlineControl* online = OnlineControl::Instance();
    // The story rule takes a chapter index counted from zero, so the last one is chapters - 1:
    // with 3 chapters, index 1 reaches nothing and index 2 does.
    online->UpdateStoryAch(chapters - 2);
    online->UpdateVideoCountAch(videos - 1);
    // One more than the configured count reaches nothing either, as this rule asks for the exact
    // number.
    online->UpdateVideoCountAch(videos + 1);
    EXPECT_TRUE(game.platform->reached.empty());
    online->UpdateStoryAch(chapters - 1);
    online->UpdateVideoCountAch(videos);
    EXPECT_EQ(game.platform->reached, (std::vector<std::string>{"Ach_Talk01", "Ach_VideoAdv01"}));
}

TEST(Achievements, ScoresOfOneRunReachTheHighestUncachedOneEachTimeUntilTheNextLoad) {
    test::OnlineGame game(test::OnlineSetup{});
    OnlineControl* online = OnlineControl::Instance();
    for (int score : {600, 1200, 1600, 1700}) online->UpdateScoreAch(score);
    // 1700 tells Ach_Score03 a second time because reaching an achievement does not put it in the
    // cache; only a load does.
    EXPECT_EQ(game.platform->reached, (std::vector<std::string>{"Ach_Score01", "Ach_Score02", "Ach_Score03", "Ach_Score03"}));
    // The next load caches what the platform keeps; from then on nothing is told again.
    online->InitAchData();
    test::RunFrames(game.app(), 2);
    EXPECT_TRUE(online->CheckAchState("Ach_Score03"));
    game.platform->reached.clear();
    // 1800 passes all three steps, and all three were reached above, so there is no lower uncached
    // one left to fall back on.
    online->UpdateScoreAch(1800);
    EXPECT_TRUE(game.platform->reached.empty());
}

TEST(Achievements, AReachedAchievementLoadedAtStartIsNotToldAgain) {
    test::TempDir dir;
    {
        test::OnlineSetup setup;
        setup.dataDir = dir.Path();
        // Both games share one data directory, which carries the achievement over, and the block
        // ends this game before the other starts.
        test::OnlineGame first(std::move(setup));
        OnlineControl::Instance()->UpdateComboCountAch(12);
        test::RunFrames(first.app(), 2);
    }
    test::OnlineSetup setup;
    setup.dataDir = dir.Path();
    test::OnlineGame second(std::move(setup));
    test::RunFrames(second.app(), 2);
    EXPECT_TRUE(OnlineControl::Instance()->CheckAchState("Ach_Combo01"));
    // 20 is above the threshold of 12, so only the loaded cache can keep this from being told.
    OnlineControl::Instance()->UpdateComboCountAch(20);
    EXPECT_TRUE(second.platform->reached.empty());
}

TEST(Achievements, UpdatesAreLoggedAndFailuresAlerted) {
    test::OnlineGame game(test::OnlineSetup{});
    Log::StartCapture();
    OnlineControl::Instance()->UpdateComboRewardScoreAch(50);
    // Set between the two updates, so that the first succeeds and the second fails within one
    // capture.
    game.platform->Settings().failures[LocalPlatformSettings::kReach] = {12, "服务器繁忙"};
    OnlineControl::Instance()->UpdateComboCountAch(12);
    test::RunFrames(game.app(), 2);
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I 成就更新成功 Ach_ComboReward02"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I alert: 成就更新失败 12 服务器繁忙"), lines.end());
}

TEST(Achievements, AFailedReadOfThePlayersAchievementsIsAlertedAndTheCacheStaysEmpty) {
    test::OnlineSetup setup;
    setup.platform.failures[LocalPlatformSettings::kUserAchievements] = {3, "读取失败"};
    // Capturing has to begin before the game is built, because the achievements are read during
    // its start.
    Log::StartCapture();
    test::OnlineGame game(std::move(setup));
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I alert: 获取用户成就数据失败 3 读取失败"), lines.end());
    EXPECT_TRUE(OnlineControl::Instance()->achStateDic.empty());
    // A failed read does not stop the module: it is ready with an empty cache, and the game goes
    // on.
    EXPECT_TRUE(OnlineControl::Instance()->achievement->IsReady());
}

TEST(Achievements, AModuleThatCannotStartLogsOutAndEndsTheGame) {
    test::OnlineSetup setup;
    setup.platform.failures[LocalPlatformSettings::kAchievementInit] = {9, "模块异常"};
    test::OnlineGame game(std::move(setup));
    // Unlike a failed read, a failed start of the module is final: the player is logged out and
    // the App is asked to quit.
    EXPECT_TRUE(game.app().QuitRequested());
    EXPECT_FALSE(game.platform->IsLoggedIn());
}

TEST(Achievements, ShowingThePageLogsAndOpensThePlatformsPage) {
    test::OnlineGame game(test::OnlineSetup{});
    Log::StartCapture();
    OnlineControl::Instance()->ShowAchievementPage();
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I ShowAchievementPage"), lines.end());
    // The log line shows only that the call was made; the page on the platform shows that it got
    // there.
    EXPECT_TRUE(game.platform->AchievementPage().has_value());
}

}  // namespace
}  // namespace fm
