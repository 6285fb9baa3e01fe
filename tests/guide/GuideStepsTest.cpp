#include <gtest/gtest.h>

#include <algorithm>

#include "GuideFixture.h"
#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/SqlitePrefsStore.h"
#include "game/waves/WaveControl.h"
#include "screens/SettingsMenu.h"

namespace fm {
namespace {

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct GuideSteps : ::testing::Test, test::GuideFixture {
    // Frames that outlast the combo window, so the next rescue starts a new chain.
    int PastTheComboWindow() const { return static_cast<int>((combo->comboWaitTime + 0.5f) * 60); }
};

TEST_F(GuideSteps, AFreshPlayersEndlessGameStartsAtTheFirstCard) {
    EXPECT_EQ(guide->CurrentStep(), -1);
    EnterEndless();
    EXPECT_EQ(guide->CurrentStep(), 0);
    ASSERT_TRUE(WaitTip(0));
    EXPECT_EQ(guide->CurrentTip()->gameObject()->Name(), "GuideTip0");
    EXPECT_FALSE(guide->CurrentTip()->SkipButton());
}

TEST_F(GuideSteps, EachStepShowsItsCardOrPlacesItsDucks) {
    EnterEndless();
    struct Tip { int step; const char* card; };
    for (Tip t : {Tip{0, "GuideTip0"}, Tip{1, "GuideTip1"}, Tip{2, "GuideTip2"}}) {
        ASSERT_TRUE(WaitTip(t.step)) << t.step;
        EXPECT_EQ(guide->CurrentTip()->gameObject()->Name(), t.card);
        guide->TapTip();
        EXPECT_FALSE(guide->IsTipShown());
    }
    struct Duck { int step; const char* id; int level; };
    for (Duck d : {Duck{3, "Duck_Guide-1", 1}, Duck{4, "Duck_Guide-1", 1}, Duck{6, "Duck_Guide-2", 2},
                   Duck{7, "Duck_Guide-3", 3}}) {
        if (d.step == 6) {
            ASSERT_TRUE(TapTipOf(5));
        }
        auto ducks = WaitDucks(d.step, 1);
        ASSERT_EQ(ducks.size(), 1u) << d.step;
        EXPECT_EQ(guide->CurrentStep(), d.step);
        EXPECT_EQ(ducks[0]->gameObject()->Name(), d.id);
        EXPECT_EQ(ducks[0]->Level(), d.level);
        Rescue(ducks[0]);
    }
    ASSERT_TRUE(WaitTip(8));
    EXPECT_EQ(guide->CurrentTip()->gameObject()->Name(), "GuideTip4");
}

TEST_F(GuideSteps, Step9EndsOnTheFourthRescueOfItsOwnDucksNotTheFirst) {
    EnterEndless();
    PlayToStep9();
    auto ducks = WaitDucks(9, 4);
    ASSERT_EQ(ducks.size(), 4u);
    // Its ring comes too: a level-3 ring to break down into four level-1 rings.
    bool ringThere = test::RunUntil(*game.app, [] {
        for (RingBall* r : BallControl::Instance()->RingBalls())
            if (r->gameObject()->Name() == "Ring_3") return true;
        return false;
    });
    EXPECT_TRUE(ringThere);
    for (int i = 0; i < 3; ++i) {
        Rescue(ducks[i]);
        EXPECT_EQ(guide->CurrentStep(), 9) << "after rescue " << i + 1;
        EXPECT_EQ(guide->guide9MergeDuckCount, i + 1);
    }
    Rescue(ducks[3]);
    EXPECT_EQ(guide->CurrentStep(), 10);
}

TEST_F(GuideSteps, TheComboCardHoldsTheRowShowsThePointerAndItsButtonLeadsToTheExercise) {
    EnterEndless();
    PlayToStep9();
    RescueAllOf9();
    ASSERT_TRUE(WaitTip(10));
    GuideTip* tip = guide->CurrentTip();
    EXPECT_EQ(tip->gameObject()->Name(), "GuideTip5");
    ASSERT_TRUE(tip->SkipButton());
    EXPECT_TRUE(tip->SkipButton()->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(combo->isForce);
    EXPECT_TRUE(combo->hud.comboRewardProgressContainer->ActiveSelf());
    ASSERT_TRUE(guide->guideTip4Pointer);
    EXPECT_TRUE(guide->guideTip4Pointer->ActiveInHierarchy());

    guide->TapTip();
    EXPECT_EQ(guide->CurrentStep(), 11);
    EXPECT_FALSE(combo->isForce);
    EXPECT_FALSE(guide->guideTip4Pointer->ActiveInHierarchy());
    EXPECT_EQ(WaitDucks(11, 6).size(), static_cast<size_t>(combo->comboToUpdateProgressUnit));
}

TEST_F(GuideSteps, SkippingTheComboCardGoesStraightToTheLastCard) {
    EnterEndless();
    PlayToStep9();
    RescueAllOf9();
    ASSERT_TRUE(WaitTip(10));
    guide->CurrentTip()->SkipButton()->Click();
    EXPECT_EQ(guide->CurrentStep(), 12);
    EXPECT_FALSE(combo->isForce);
    EXPECT_FALSE(guide->guideTip4Pointer->ActiveInHierarchy());
    ASSERT_TRUE(WaitTip(12));
    EXPECT_EQ(guide->CurrentTip()->gameObject()->Name(), "GuideTip6");
    EXPECT_TRUE(DucksOf(11).empty());
}

// Six rescues of step 11 either fill a slider (one chain) or not (the window ran out between them); only
// a full slider ends the exercise, and it can be tried again any number of times.
TEST_F(GuideSteps, Step11RepeatsUntilAChainOfRescuesFillsASlider) {
    EnterEndless();
    PlayToStep9();
    // Rescues far apart, so step 9 leaves no chain behind for step 11 to build on.
    for (GuideDuckBall* d : WaitDucks(9, 4)) {
        Rescue(d);
        test::RunFrames(*game.app, PastTheComboWindow());
    }
    struct Try { bool chained; int next; };
    for (Try t : {Try{false, 10}, Try{false, 10}, Try{true, 12}}) {
        ASSERT_TRUE(TapTipOf(10));
        auto ducks = WaitDucks(11, static_cast<size_t>(combo->comboToUpdateProgressUnit));
        ASSERT_EQ(ducks.size(), static_cast<size_t>(combo->comboToUpdateProgressUnit));
        for (GuideDuckBall* d : ducks) {
            if (!t.chained) test::RunFrames(*game.app, PastTheComboWindow());
            Rescue(d);
        }
        EXPECT_EQ(combo->comboRewardProgress > 0, t.chained);
        // The check waits half a second before it decides.
        test::RunFrames(*game.app, 20);
        EXPECT_EQ(guide->CurrentStep(), 11);
        test::RunFrames(*game.app, 20);
        EXPECT_EQ(guide->CurrentStep(), t.next) << (t.chained ? "chained" : "broken");
    }
    ASSERT_TRUE(WaitTip(12));
}

TEST_F(GuideSteps, TheLastCardEndsTheTutorialSavesItAndTheSpawnerTakesOver) {
    EnterEndless();
    PlayToStep9();
    RescueAllOf9();
    ASSERT_TRUE(WaitTip(10));
    guide->CurrentTip()->SkipButton()->Click();
    ASSERT_TRUE(WaitTip(12));
    Log::StartCapture();
    guide->TapTip();
    auto lines = Log::StopCapture();
    EXPECT_TRUE(Logged(lines, "I 教程结束"));
    EXPECT_EQ(guide->CurrentStep(), -1);
    EXPECT_FALSE(guide->IsTipShown());
    EXPECT_TRUE(GameData::Instance()->IsGuide());
    EXPECT_EQ(game.app->Prefs().GetInt(GameData::ISGUIDE), 1);
    EXPECT_TRUE(control->IsRun());  // the same game goes on
    // The spawner now sends its own ducks.
    EXPECT_TRUE(test::RunUntil(*game.app, [] {
        for (DuckBall* d : BallControl::Instance()->DuckBalls())
            if (!dynamic_cast<GuideDuckBall*>(d)) return true;
        return false;
    }, 60 * 60));
}

TEST(GuideSaved, ACompletedTutorialNeverRunsAgainAfterARestart) {
    test::TempDir dir;
    auto path = dir.Path() / "prefs.sqlite3";
    {
        test::GuideFixture first(SqlitePrefsStore::Open(path.string()));
        first.EnterEndless();
        first.PlayToStep9();
        first.RescueAllOf9();
        ASSERT_TRUE(first.WaitTip(10));
        first.guide->CurrentTip()->SkipButton()->Click();
        ASSERT_TRUE(first.TapTipOf(12));
    }
    test::GuideFixture second(SqlitePrefsStore::Open(path.string()));
    EXPECT_TRUE(GameData::Instance()->IsGuide());
    second.EnterEndless();
    second.game.Frames(30);
    EXPECT_EQ(second.guide->CurrentStep(), -1);
    EXPECT_FALSE(second.guide->IsTipShown());
}

TEST_F(GuideSteps, LeavingThroughTheSettingsWhileACardIsShownRemovesItAndTheNextGameStartsOver) {
    EnterEndless();
    PlayToStep9();
    RescueAllOf9();
    ASSERT_TRUE(WaitTip(10));
    GameObject* card = guide->CurrentTip()->gameObject();
    SettingsMenu* settings = game.Menu<SettingsMenu>();
    settings->Show();
    settings->backBtn->Click();
    EXPECT_FALSE(card->ActiveInHierarchy());
    EXPECT_FALSE(guide->IsTipShown());
    EXPECT_EQ(guide->CurrentStep(), -1);
    // The held combo row and the pointer go with it, or the next game's combo window would never run.
    EXPECT_FALSE(combo->isForce);
    EXPECT_FALSE(guide->guideTip4Pointer->ActiveInHierarchy());
    EXPECT_FALSE(GameData::Instance()->IsGuide());
    EXPECT_EQ(game.app->Prefs().GetInt(GameData::ISGUIDE), 0);

    EnergyControl::Instance()->energy = 5;
    EnterEndless();
    EXPECT_EQ(guide->CurrentStep(), 0);
    ASSERT_TRUE(WaitTip(0));
}

TEST_F(GuideSteps, ALeftGamesCardStillOnItsWayIsNotShown) {
    EnterEndless();  // the first card is being taken from the pool
    SettingsMenu* settings = game.Menu<SettingsMenu>();
    settings->Show();
    settings->backBtn->Click();
    game.Frames(30);
    EXPECT_FALSE(guide->IsTipShown());
    EXPECT_EQ(guide->CurrentStep(), -1);
}

TEST_F(GuideSteps, LateReportsAndDoubleTapsDoNotMoveTheTutorial) {
    EnterEndless();
    ASSERT_TRUE(WaitTip(0));
    GuideTip* tip = guide->CurrentTip();
    tip->TipOver();
    tip->TipOver();  // a second tap on a card already gone
    EXPECT_EQ(guide->CurrentStep(), 1);
    guide->GuideOver(0);
    guide->GuideSkip(1);  // only step 10 can be skipped
    EXPECT_EQ(guide->CurrentStep(), 1);
}

TEST_F(GuideSteps, AMissingTutorialDuckIsLoggedAndTheTutorialGoesOn) {
    guide->Duck_Guide1 = "Duck_Guide-Missing";
    EnterEndless();
    for (int step : {0, 1, 2}) ASSERT_TRUE(TapTipOf(step));
    Log::StartCapture();
    test::RunUntil(*game.app, [&] { return guide->CurrentStep() == 5; });
    auto lines = Log::StopCapture();
    EXPECT_EQ(guide->CurrentStep(), 5);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("E tutorial duck \"Duck_Guide-Missing\" could not be made", 0) == 0;
    }));
}

// The opening cards follow each other at once; a card that follows a rescue waits until the rescue's
// effects are over, so it never covers them.
TEST_F(GuideSteps, TheOpeningCardsComeAtOnceAndACardAfterARescueWaitsForItsEffects) {
    EnterEndless();
    for (int step : {0, 1, 2}) {
        ASSERT_TRUE(WaitTip(step));
        guide->TapTip();
        if (step < 2) {
            game.Frames(3);  // the next card is popped from the pool within a couple of frames
            EXPECT_TRUE(guide->IsTipShown()) << step + 1;
        }
    }
    for (int step : {3, 4}) Rescue(WaitDucks(step, 1).at(0));
    game.Frames(static_cast<int>(0.5f * 60));
    EXPECT_FALSE(guide->IsTipShown());
    game.Frames(static_cast<int>(0.2f * 60));
    EXPECT_TRUE(guide->IsTipShown());
    EXPECT_EQ(guide->CurrentStep(), 5);
}


}  // namespace
}  // namespace fm
