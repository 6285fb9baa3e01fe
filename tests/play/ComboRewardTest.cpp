// The combo reward: what starts it, the grid of falling reward ducks, the end when the last one is gone
// and the settlement that pays the reward points into the score.
#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace fm::test {
namespace {

class Reward : public PlayTest {
protected:
    Reward() { BuildComboRow(3); }

    // A game whose reward needs one slider of two rescues and brings `ducks` reward ducks.
    void StartSmallReward(int ducks) {
        StockRewardDucks(ducks);
        StartEndless();
        combo->Init(true, 1, 2);
        combo->rewardDuckCount = ducks;
    }

    void ChainOf(int n) {
        for (int i = 0; i < n; ++i) {
            combo->Combo({0, 0}, 0);
            Seconds(0.1f);
        }
    }

    bool AllFalling() const {
        if (static_cast<int>(combo->RewardDucks().size()) < combo->rewardDuckCount) return false;
        for (RewardDuck* d : combo->RewardDucks())
            if (!d->isRun) return false;
        return true;
    }

    // The score added at each payment of the settlement, from now until it ends.
    std::vector<int> Payments() {
        std::vector<int> paid;
        int last = game->Score();
        for (int f = 0; f < 600 && (combo->isComboSettlement || f == 0); ++f) {
            Frames(1);
            if (game->Score() != last) paid.push_back(game->Score() - last);
            last = game->Score();
        }
        return paid;
    }

    int GameMusicPlays() const {
        return static_cast<int>(AudioModule::Of(*app).Recording()->EventsOf("musicSource", AudioEvent::Kind::Play).size());
    }
};

TEST_F(Reward, TheChainThatFillsTheLastSliderStartsItFilledSlidersCarryOver) {
    StockRewardDucks(combo->rewardDuckCount);
    StartEndless();
    ChainOf(12);
    Seconds(1);  // the chain breaks with two sliders full
    EXPECT_EQ(combo->comboRewardProgress, 2);
    EXPECT_FALSE(combo->isComboRewarding);
    ChainOf(5);
    EXPECT_FALSE(combo->isComboRewarding);
    combo->Combo({0, 0}, 0);
    EXPECT_TRUE(combo->isComboRewarding);

    // The pond is cleared, then the whole grid comes in above it and falls.
    ASSERT_TRUE(RunUntil(*app, [&] { return AllFalling(); }, 600));
    ASSERT_GT(combo->rewardDuckCount, 1);
    EXPECT_EQ(combo->RewardDucks().size(), static_cast<size_t>(combo->rewardDuckCount));
    float left = walls->LeftWallPos().x, right = walls->RightWallPos().x, top = walls->TopWallPos().y;
    int perRow = 0;
    for (float x = left; x < right; x += combo->rewardDuckInterval) ++perRow;
    float highest = top;
    for (RewardDuck* d : combo->RewardDucks()) highest = std::max(highest, d->Object().WorldPosition().y);
    int rows = ((combo->rewardDuckCount - 1) / perRow) + 1;
    EXPECT_NEAR(highest, top + combo->rewardDuckInterval * rows, 0.5f);
}

TEST_F(Reward, PointsArePaidTwoAtATimeThenOneAndEachPaymentIsARescuedDuck) {
    struct Case {
        int taps;
        std::vector<int> payments;
    };
    const Case cases[] = {{5, {2, 2, 1}}, {2, {1, 1}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        StartSmallReward(6);
        ChainOf(2);
        ASSERT_TRUE(combo->isComboRewarding);
        ASSERT_TRUE(RunUntil(*app, [&] { return AllFalling(); }, 600));
        for (int i = 0; i < c.taps; ++i) combo->MergeRewardDuck(combo->RewardDucks().front()->gameObject());
        EXPECT_EQ(combo->comboRewardScore, c.taps);
        int score = game->Score(), rescued = game->MergeDuckCount();

        // The untapped ones fall out without points; the reward lasts until the last one is gone.
        ASSERT_TRUE(RunUntil(*app, [&] { return !combo->isComboRewarding; }, 900));
        EXPECT_TRUE(combo->RewardDucks().empty());
        EXPECT_EQ(game->Score(), score);
        EXPECT_EQ(combo->comboRewardScore, c.taps);

        EXPECT_EQ(Payments(), c.payments);
        EXPECT_EQ(game->Score() - score, c.taps);
        EXPECT_EQ(game->MergeDuckCount() - rescued, static_cast<int>(c.payments.size()));
        EXPECT_EQ(combo->comboRewardScore, 0);
        game->GameOver();
    }
}

TEST_F(Reward, ARewardDuckIsRemovedOnlyOnceMoreThanTwoUnitsBelowTheBottomWall) {
    StartSmallReward(1);
    ChainOf(2);
    ASSERT_TRUE(RunUntil(*app, [&] { return AllFalling(); }, 600));
    RewardDuck* duck = combo->RewardDucks().front();
    const float outAt = walls->DownWallPos().y - 2;
    float lastY = duck->Object().WorldPosition().y;
    while (!combo->RewardDucks().empty()) {
        ASSERT_GE(lastY, outAt);
        Frames(1);
        if (!combo->RewardDucks().empty()) lastY = duck->Object().WorldPosition().y;
    }
    EXPECT_LT(duck->Object().WorldPosition().y, outAt);
    EXPECT_FALSE(duck->gameObject()->ActiveSelf());  // back in the pool
    EXPECT_EQ(combo->comboRewardScore, 0);
}

TEST_F(Reward, RewardDucksThatCannotBeMadeEndTheRewardSoonerButDoNotShrinkTheNextOne) {
    struct Case {
        const char* name;
        bool brokenObjects;  // two objects without a RewardDuck wait in the pool; else there are none
    };
    for (Case c : {Case{"no template", false}, Case{"objects without a reward duck", true}}) {
        SCOPED_TRACE(c.name);
        // Only four good ones wait in the pool, under a template name with no file for the others.
        combo->rewardDuckTemplate = "Duck_Reward_Missing";
        StartSmallReward(4);
        const int good = static_cast<int>(ObjectPool::Instance()->IdleCount(combo->rewardDuckTemplate));
        if (c.brokenObjects)
            for (int i = 0; i < 2; ++i) ObjectPool::Instance()->push(app->GetScene().CreateObject(combo->rewardDuckTemplate));
        combo->rewardDuckCount = good + 2;
        ChainOf(2);
        ASSERT_TRUE(RunUntil(*app, [&] { return !combo->RewardDucks().empty() && combo->RewardDucks().front()->isRun; }, 600));
        EXPECT_EQ(static_cast<int>(combo->RewardDucks().size()), good);
        ASSERT_TRUE(RunUntil(*app, [&] { return !combo->isComboRewarding; }, 900));
        EXPECT_EQ(combo->rewardDuckCount, good + 2);
        game->GameOver();
    }
}

TEST_F(Reward, TheGameMusicComesBackAfterTheSettlementUnlessTheGameIsOver) {
    for (bool over : {false, true}) {
        SCOPED_TRACE(over ? "game over meanwhile" : "game going on");
        StartSmallReward(2);
        ChainOf(2);
        ASSERT_TRUE(RunUntil(*app, [&] { return AllFalling(); }, 600));
        combo->MergeRewardDuck(combo->RewardDucks().front()->gameObject());
        ASSERT_TRUE(RunUntil(*app, [&] { return !combo->isComboRewarding; }, 900));
        ASSERT_TRUE(combo->isComboSettlement);
        int before = GameMusicPlays();
        if (over) game->GameOver();
        ASSERT_TRUE(RunUntil(*app, [&] { return !combo->isComboSettlement; }, 600));
        EXPECT_EQ(GameMusicPlays() - before, over ? 0 : 1);
        if (!over) game->GameOver();
    }
}

}  // namespace
}  // namespace fm::test
