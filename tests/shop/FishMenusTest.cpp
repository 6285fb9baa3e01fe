// The fish reward after a game and the daily free fish.
#include "ShopFixture.h"
#include "engine/WallClock.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/PondConfig.h"
#include "meta/FishRewardMenu.h"
#include "meta/FreeFishMenu.h"
#include "services/AdvControl.h"
#include "screens/GameOverMenu.h"

namespace fm::test {
namespace {

using FishMenus = ShopFixture;

// The reward is taken in two ways, by the plain button and by the call that follows an
// advertisement. Both counts are measured against the purse read first, so the test does not
// depend on what the purse holds at the start.
TEST_F(FishMenus, TheRewardGivesItsFishAndOffersTheDoublingOnlyWithAnAdvertisement) {
    int before = data->FishCount();
    FishRewardMenu::Offer(5);
    auto* menu = game.Menu<FishRewardMenu>();
    ASSERT_TRUE(menu->IsShow());
    EXPECT_EQ(menu->rewardText->text, "+5");
    // The expected value is asked of AdvControl, so the check holds whether or not an
    // advertisement can be played here.
    EXPECT_EQ(Shown(menu->doubleRewardBtn), AdvControl::Instance()->IsCanPlayUnlockStoryAd());
    Log::StartCapture();
    menu->fishRewardBtn->Click();
    EXPECT_EQ(Alerts(Log::StopCapture(), "获得5条小鱼"), 1);
    EXPECT_EQ(data->FishCount(), before + 5);
    EXPECT_FALSE(menu->IsShow());

    // The second offer is doubled: 15 gives 30, on top of the 5 already taken, so the purse ends
    // at before + 35.
    FishRewardMenu::Offer(15);
    menu->ToGetReward();  // what a watched advertisement runs
    EXPECT_EQ(data->FishCount(), before + 5 + 30);
}

TEST_F(FishMenus, AGoodEndlessGameOpensTheRewardOnceTheButtonsAreIn) {
    GameControl* control = GameControl::Instance();
    auto* over = game.Menu<GameOverMenu>();
    // One score just above the limit of 400 and one well below it; the other inputs are set alike
    // in both rounds.
    for (int score : {401, 120}) {
        control->score = score;
        control->reviveCount = 0;
        over->Show();
        game.Frames(60);
        EXPECT_EQ(game.Menu<FishRewardMenu>()->IsShow(), score > 400) << score;
        if (score > 400) {
            EXPECT_EQ(game.Menu<FishRewardMenu>()->rewardText->text, "+5");
        }
        // Hidden by hand, or the reward menu left open by 401 would still show when 120 is
        // checked.
        game.Menu<FishRewardMenu>()->Hide();
        over->Hide();
    }
}

TEST(FreeFishRule, DueOnlyAfterADayAndASecond) {
    struct Case { int64_t now, last; bool due; };
    // The wait has to exceed 86400 seconds: 186400 - 100000 is exactly a day and not yet due, one
    // second more is. A last time of 0 is due even at 1000, long before a day has gone by.
    for (const Case& c : {Case{1000, 0, true}, Case{100000, 100000, false}, Case{186400, 100000, false},
                          Case{186401, 100000, true}, Case{999999, 100000, true}}) {
        SCOPED_TRACE(std::to_string(c.now) + " after " + std::to_string(c.last));
        EXPECT_EQ(FreeFishMenu::IsDue(c.now, c.last), c.due);
    }
}

TEST_F(FishMenus, FreeFishOnceUntilTheDayHasPassed) {
    const int64_t t = 1800000000;
    WallClock::SetForTest(t);
    game.Frames(90);  // the advertisements the game loads at start are in
    OpenShop();
    auto* menu = game.Menu<FreeFishMenu>();
    int before = data->FishCount();
    int gift = PondConfig().dayFreeFishCount;
    Shop()->freeFishBtn->Click();
    ASSERT_TRUE(menu->IsShow());
    EXPECT_EQ(menu->rewardText->text, "+" + std::to_string(gift));
    EXPECT_TRUE(Shown(menu->fishRewardBtn));
    EXPECT_FALSE(Shown(menu->tipObj));
    menu->fishRewardBtn->Click();
    // With an advertisement to show the gift comes once it has been watched; without one, at once.
    test::RunUntil(*game.app, [menu] { return !menu->IsShow(); }, 900);
    EXPECT_FALSE(menu->IsShow());
    EXPECT_EQ(data->FishCount(), before + gift);
    EXPECT_EQ(data->lastGetFreeFishTime, t);
    EXPECT_EQ(Shop()->fishCountText->text, std::to_string(before + gift));

    // Too early, the menu still opens but shows the tip in place of the button. The second value
    // is exactly one day, the last second that is refused.
    for (int64_t later : {int64_t{60}, int64_t{86400}}) {
        WallClock::SetForTest(t + later);
        Shop()->freeFishBtn->Click();
        EXPECT_FALSE(Shown(menu->fishRewardBtn)) << later;
        EXPECT_TRUE(Shown(menu->tipObj)) << later;
        menu->closeBtn->Click();
    }
    WallClock::SetForTest(t + 86401);
    Shop()->freeFishBtn->Click();
    EXPECT_TRUE(Shown(menu->fishRewardBtn));
    // The clock is set through a static call and not through the fixture, so the fixed time is
    // lifted here for the tests that run later.
    WallClock::SetForTest(std::nullopt);
}

}  // namespace
}  // namespace fm::test
