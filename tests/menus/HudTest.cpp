/*
 * Checks the score display, the alert line, the floating numbers and a few small interface
 * animations by running them in a menu test app. A test pokes the HUD directly or goes through
 * GameControl, steps frames, then reads the public fields of the live objects. Durations are
 * turned into frame counts at 60 to the second, so a changed frame step would shift these timings.
 * The pooled effects are also followed back to ObjectPool, which hands them out through a
 * coroutine and therefore needs frames to run before an object can be used.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenuTestApp.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameControl.h"
#include "ui/AlertControl.h"
#include "ui/AutoRotate.h"
#include "ui/EffectText.h"
#include "screens/GameUi.h"
#include "ui/MenuBgEffect.h"
#include "ui/ScaleAnim.h"
#include "ui/ScoreRoll.h"

namespace fm {
namespace {

// Members are built in the order they are declared: the app must stand before `hud` asks for the
// GameUi instance, so keep `game` first.
struct Hud : ::testing::Test {
    test::MenuTestApp game;
    GameUi* hud = GameUi::Instance();

    // Frames until the score text stops animating or `limit` frames pass.
    int FramesUntilStill(int limit = 600) {
        // The flag is read before a frame is stepped, so a text already at rest gives 0. Reaching
        // `limit` is no failure here; the caller has to check isScale itself.
        for (int i = 0; i < limit; ++i) {
            if (!hud->isScale) return i;
            game.Frames(1);
        }
        return limit;
    }
};

TEST_F(Hud, IsHiddenAtStartAndShownForAGame) {
    EXPECT_FALSE(hud->contaienr->ActiveSelf());
    // GameInit alone brings the display up with its zero; GameStart is not needed for it.
    GameControl::Instance()->GameInit();
    EXPECT_TRUE(hud->contaienr->ActiveSelf());
    EXPECT_EQ(hud->scoreText->text, "0");
    GameControl::Instance()->GameOver();
    EXPECT_FALSE(hud->contaienr->ActiveSelf());
}

TEST_F(Hud, ThreeQuickGainsClimbToStepThreeHoldThenShrinkBack) {
    hud->Show();
    // No frame runs between the three gains, so each raises the target by one step whatever its
    // size: 10, 20 and 30 lead to step 3.
    for (int score : {10, 20, 30}) hud->UpdateScoreText(score);
    EXPECT_EQ(hud->targetScaleIndex, 3);
    // Up to step 3, then the hold.
    for (int i = 0; i < 300 && hud->waitTime == 0; ++i) game.Frames(1);
    // waitTime leaves 0 when the hold begins, which ends the loop above; by then the size and
    // colour must be exactly those of step 3, not somewhere between two steps.
    EXPECT_FLOAT_EQ(hud->currentScaleIndex, 3);
    EXPECT_FLOAT_EQ(hud->scoreText->gameObject()->localScale.x, hud->scaleSizes[3]);
    EXPECT_EQ(hud->scoreText->color, hud->scaleColors[3]);
    // 0.8 s is 48 frames; stepping 46 stops just inside the hold.
    game.Frames(static_cast<int>(0.8f * 60) - 2);
    EXPECT_GT(hud->waitTime, 0);  // still holding just before 0.8 s
    FramesUntilStill();
    // The helper's result is dropped above, so this line is what catches a text that never came to
    // rest.
    EXPECT_FALSE(hud->isScale);
    EXPECT_FLOAT_EQ(hud->scoreText->gameObject()->localScale.x, hud->scaleSizes[0]);
    EXPECT_EQ(hud->scoreText->color, hud->scaleColors[0]);
    EXPECT_EQ(hud->scoreText->text, "30");  // counted up to the score on the way
}

struct RollCase {
    int gain;
    float seconds;  // the time the text may take to count the gain in
};

// A gain counts up on the plate, never past the score and never down, within its time; the real
// score is exact at once.
TEST_F(Hud, TheTextCountsAGainInWhileTheRealScoreIsExactAtOnce) {
    // The two large gains share one time limit, while the gain of 5 is limited by the slowest
    // counting rate instead, so its time is 5 divided by that rate.
    for (RollCase c : {RollCase{150, ScoreRoll::kRollSeconds}, RollCase{1000, ScoreRoll::kRollSeconds},
                       RollCase{5, 5 / ScoreRoll::kMinPointsPerSecond}}) {
        GameControl* control = GameControl::Instance();
        control->GameInit();
        control->GetScore(40, 1);
        // The opening 40 points roll in as well; they must be finished before the measured gain,
        // or the count would not start at 40.
        game.Frames(60);
        ASSERT_EQ(hud->scoreText->text, "40");
        control->GetScore(c.gain, 1);
        EXPECT_EQ(control->Score(), 40 + c.gain);
        std::set<int> seen;
        int last = 40;
        int frames = 0;
        // The cap of 120 frames keeps a stuck count from looping forever; the frame check after
        // the loop then reports it.
        for (; frames < 120 && hud->scoreText->text != std::to_string(40 + c.gain); ++frames) {
            game.Frames(1);
            int shown = std::stoi(hud->scoreText->text);
            EXPECT_GE(shown, last) << c.gain;
            EXPECT_LE(shown, 40 + c.gain) << c.gain;
            seen.insert(shown);
            last = shown;
        }
        // Two frames of slack cover rounding to whole frames.
        EXPECT_LE(frames, static_cast<int>(c.seconds * 60) + 2) << c.gain;
        // A jump straight to the total would leave one number in the set. The gain of 5 must show
        // at least 5 different numbers, the gains of 150 and 1000 at least 8.
        EXPECT_GE(seen.size(), std::min<size_t>(static_cast<size_t>(c.gain), 8)) << "counted in visibly: " << c.gain;
        control->GameOver();
    }
}

TEST_F(Hud, ANewGameShowsItsZeroAtOnceEvenWhileTheLastGainRolls) {
    hud->Show();
    hud->UpdateScoreText(500);
    game.Frames(3);
    // The roll must still be under way here, or the reset below would have nothing to interrupt.
    ASSERT_NE(hud->scoreText->text, "500");
    hud->UpdateScoreText(0);
    EXPECT_EQ(hud->scoreText->text, "0");
    // Further frames would expose a leftover roll writing over the zero.
    game.Frames(30);
    EXPECT_EQ(hud->scoreText->text, "0");
}

TEST_F(Hud, AGainWhileShrinkingTurnsItBackUpOneStepFromWhereItWas) {
    hud->Show();
    hud->UpdateScoreText(5);
    hud->UpdateScoreText(6);
    // Down with waitTime at 0 means the hold is over and the shrink has begun; a gain during the
    // hold would be another case.
    for (int i = 0; i < 600 && !(hud->scaleDir == GameUi::ScaleDir::Down && hud->waitTime == 0); ++i) game.Frames(1);
    ASSERT_EQ(hud->scaleDir, GameUi::ScaleDir::Down);
    // Read before the gain, so the check holds for whichever step the shrink was heading to.
    int target = hud->targetScaleIndex;
    hud->UpdateScoreText(7);
    EXPECT_EQ(hud->scaleDir, GameUi::ScaleDir::Up);
    EXPECT_EQ(hud->targetScaleIndex, target + 1);
}

TEST_F(Hud, TheSlowMotionTintFollowsTheRemainingShare) {
    hud->ShowPropEffect();
    EXPECT_TRUE(hud->propEffectBg->Enabled());
    // A share of 2 must stop at alpha 1. Only the first entry spells out std::pair; the list takes
    // its element type from it.
    for (auto [share, alpha] : {std::pair{0.5f, 0.5f}, {2.0f, 1.0f}, {0.0f, 0.0f}}) {
        hud->UpdatePropEffect(share);
        EXPECT_FLOAT_EQ(hud->propEffectBg->color.a, alpha);
    }
    hud->HidePropEffect();
    EXPECT_FALSE(hud->propEffectBg->Enabled());
}

TEST_F(Hud, SlowMotionFromTheGameShowsTheTintAndHidesItWhenItEnds) {
    GameControl* control = GameControl::Instance();
    control->GameInit();
    control->GameStart();
    control->ShowTimeScale(0.3f, 0.5f);
    game.Frames(3);
    EXPECT_TRUE(hud->propEffectBg->Enabled());
    EXPECT_LT(hud->propEffectBg->color.a, 1.0f);
    // 43 frames in all, about 0.72 s.
    game.Frames(40);
    EXPECT_FALSE(hud->propEffectBg->Enabled());
}

TEST_F(Hud, AnAlertStaysItsTimeAndANewOneReplacesItAndRestartsTheTime) {
    AlertControl* alert = AlertControl::Instance();
    alert->Alert("第一条");
    // With a showTime of 2, for example, the second alert comes at frame 90 and is checked 115
    // frames later, at 205. The first would have ended at 120, so a line still shown proves the
    // restart. Ten more frames pass the second one's own end.
    game.Frames(static_cast<int>(alert->showTime * 60) - 30);
    EXPECT_TRUE(alert->container->ActiveSelf());
    alert->Alert("第二条");
    EXPECT_EQ(alert->alertText->text, "第二条");
    game.Frames(static_cast<int>(alert->showTime * 60) - 5);
    EXPECT_TRUE(alert->container->ActiveSelf());  // the time started again
    game.Frames(10);
    EXPECT_FALSE(alert->container->ActiveSelf());
}

// Both kinds start at scale 1 and alpha 1. Unmarked, a number grows by 0.5 and loses 0.5 alpha;
// marked, it grows by 2 and loses 1, which is half the fade for the same growth.
struct FloatCase {
    bool isChange;
    float endScale;
    float endAlpha;  // a marked number fades half as fast over four times the growth
};

TEST_F(Hud, AFloatingNumberGrowsToItsSizeFadesAndGoesBackToThePool) {
    for (FloatCase c : {FloatCase{false, 1.5f, 0.5f}, FloatCase{true, 3.0f, 0.0f}}) {
        GameObject* parent = GameControl::Instance()->uiEffectContainer.Get();
        GameObject* o = nullptr;
        // The coroutine gets its pointers as parameters, which are copied into its frame, and
        // captures nothing. `out` points at the local `o`, which must outlive the pop, hence the
        // wait below.
        auto pop = [](GameObject* p, GameObject** out) -> Task<void> { *out = co_await ObjectPool::Instance()->Pop("ScoreText", p); };
        App::Current().GetScheduler().Spawn(pop(parent, &o));
        ASSERT_TRUE(test::RunUntil(*game.app, [&] { return o != nullptr; }));
        auto* number = o->GetBehaviour<EffectText>();
        number->Init(12, {0, 0}, c.isChange);
        EXPECT_EQ(number->texts.front()->text, "12");
        EXPECT_EQ(o->localPosition, Vec2(540, 960));  // the pond's centre is the screen's
        float lastScale = 1, lastAlpha = 1;
        while (number->isRun) {
            // Read before each step, so the values kept are those one frame short of the end; the
            // tolerance of 0.05 allows for that.
            lastScale = o->localScale.x;
            lastAlpha = number->texts.front()->color.a;
            game.Frames(1);
        }
        EXPECT_NEAR(lastScale, c.endScale, 0.05f);
        EXPECT_NEAR(lastAlpha, c.endAlpha, 0.05f);
        EXPECT_FALSE(o->ActiveSelf());  // back in the pool
    }
}

TEST_F(Hud, AFloatNumberShowsItsDefaultTextForm) {
    GameObject* o = nullptr;
    auto pop = [](GameObject** out) -> Task<void> { *out = co_await ObjectPool::Instance()->Pop("UpdateLifeTimeText", nullptr); };
    App::Current().GetScheduler().Spawn(pop(&o));
    ASSERT_TRUE(test::RunUntil(*game.app, [&] { return o != nullptr; }));
    o->GetBehaviour<EffectText>()->Init(2.5f, {1, 1}, false);
    EXPECT_EQ(o->GetBehaviour<EffectText>()->texts.front()->text, "2.5");
}

TEST_F(Hud, ABackgroundFadeEndsOpaqueWithOrWithoutACallback) {
    GameObject* o = game.app->GetScene().CreateObject("fade");
    auto* image = o->AddBehaviour<UiImage>();
    auto* fade = o->AddBehaviour<MenuBgEffect>();
    int called = 0;
    for (bool withCallback : {false, true}) {
        // Wrapping the lambda gives both arms of the conditional one type. The second pass starts
        // from an opaque image, so it also shows that Play resets alpha to 0.
        fade->Play(withCallback ? MenuBgEffect::PlayCallback([&] { ++called; }) : nullptr);
        EXPECT_EQ(image->color.a, 0.0f);
        game.Frames(120);
        EXPECT_EQ(image->color.a, 1.0f);
        EXPECT_FALSE(fade->isPlay);
    }
    // One call over two plays: the callback fires once and does not linger from one play to
    // another.
    EXPECT_EQ(called, 1);
}

TEST_F(Hud, ScaleAnimSwingsBetweenItsBoundsAndAutoRotateRestsBetweenTurns) {
    GameObject* o = game.app->GetScene().CreateObject("deco");
    auto* scale = o->AddBehaviour<ScaleAnim>();
    scale->scaleRange = {0.9f, 1.1f};
    scale->scaleSpeed = 1;
    // Both start outside the range, so the first frame replaces them. The exact comparison below
    // means that the swing touches its bounds and never overshoots.
    float lo = 10, hi = 0;
    for (int i = 0; i < 120; ++i) {
        game.Frames(1);
        lo = std::min(lo, o->localScale.x);
        hi = std::max(hi, o->localScale.x);
    }
    EXPECT_FLOAT_EQ(lo, 0.9f);
    EXPECT_FLOAT_EQ(hi, 1.1f);

    GameObject* r = game.app->GetScene().CreateObject("turner");
    auto* turn = r->AddBehaviour<AutoRotate>();
    turn->rotateSpeed = 60;
    turn->rotateTime = 0.5f;
    turn->invervalTime = 1;
    // Frame 15 is 0.25 s, inside the 0.5 s turn; frame 35 is 0.58 s, just past it; frame 65 is
    // 1.08 s, still within the 1 s rest.
    game.Frames(15);
    EXPECT_GT(r->localRotation, 0);
    game.Frames(20);  // past the turning time: snapped back and resting
    EXPECT_EQ(r->localRotation, 0);
    game.Frames(30);
    EXPECT_EQ(r->localRotation, 0);
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

// Every effect the game controller places comes from its template, plays, and goes back to the pool.
TEST(EffectTemplates, EachPlaysAndGoesBack) {
    test::MenuTestApp game;
    GameControl* control = GameControl::Instance();
    // Capture starts once the app is built, so only lines logged by the effects are judged.
    Log::StartCapture();
    control->CreateSmoke({1, 1});
    control->CreateStar({-1, 1});
    control->CreateBossHurtSmoke({0, 2});
    control->CreateBombEffect({0, -2});
    for (const char* text : {"ScoreText", "DamageText", "BloodReturnText", "ArmorReturnText", "EnemyBossDamageText", "ComboText"})
        control->CreateUiEffectText(7, {0, 0}, text);
    control->CreateUiEffectText(1.5f, {0, 0}, "UpdateLifeTimeText");
    game.Frames(180);
    auto lines = Log::StopCapture();
    for (auto& l : lines) EXPECT_NE(l.rfind("E ", 0), 0u) << l;
    // Each template was used once in a new app, so one idle object is expected: 0 would mean it
    // was not made or has not come back, 2 that it was made or returned twice.
    for (const char* name : {"SmokeParticle", "StarParticle", "BossHurtParticle", "BombEffect", "ScoreText", "DamageText", "BloodReturnText",
                             "ArmorReturnText", "EnemyBossDamageText", "ComboText", "UpdateLifeTimeText"})
        EXPECT_EQ(ObjectPool::Instance()->IdleCount(name), 1u) << name;
}

}  // namespace
}  // namespace fm
