/*
 * Checks which picture an animator shows as time passes, when it reports the end of a state, and
 * how bad animation data is reported. The fixture puts a sprite and an animator on one object and
 * records the name of each state that ends. Its tests run one frame first, which starts the
 * default state, and then move time by hand with Advance, so frame edges can be hit closely. The
 * last two tests cover a missing file and the parser on its own.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "GfxTestApp.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"

namespace fm {
namespace {

struct AnimatorFixture : ::testing::Test {
    test::GfxTestApp t;
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> ended;
    // Holds the connections that Add returns. Declared after t, they are destroyed before the app
    // that owns the animator.
    std::vector<Connection> listening;
    void SetUp() override {
        GameObject* o = t.scene().CreateObject("star");
        sprite = o->AddBehaviour<SpriteRenderer>();
        animator = o->AddBehaviour<Animator>();
        animator->animation = "Assets/Anims/gallery_star.json";
        listening.push_back(animator->onEnd.Add([this](const std::string& s) { ended.push_back(s); }));
    }
};

TEST_F(AnimatorFixture, StartsTheDefaultStateAndLoopsWithoutEnding) {
    t.Frame(1);
    EXPECT_EQ(animator->CurrentState(), "spin");
    EXPECT_EQ(sprite->Picture(), "Assets/Art/ui/star_0.svg");
    // 0.26 * 8 = 2.08, just past the start of frame 2. The further second below is eight frames,
    // two whole rounds of four, so frame 2 shows again.
    animator->Advance(0.25f + 0.01f);  // 8 frames a second: frame 2
    EXPECT_EQ(sprite->Picture(), "Assets/Art/ui/star_2.svg");
    animator->Advance(1.0f);  // around the loop: frame (2.08 s * 8) % 4 = 2
    EXPECT_EQ(animator->CurrentFrame(), 2);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorFixture, NonLoopingStateEndsOnceAndHoldsItsLastFrame) {
    t.Frame(1);
    ASSERT_TRUE(animator->Play("pop"));  // 3 frames at 10 a second
    // Three frames at 10 a second last 0.30 s: 0.29 falls just short, and the next step reaches
    // 0.31, where the end is reported.
    animator->Advance(0.29f);
    EXPECT_TRUE(ended.empty());
    animator->Advance(0.02f);
    EXPECT_EQ(ended, (std::vector<std::string>{"pop"}));
    EXPECT_EQ(sprite->Picture(), "Assets/Art/ui/star_1.svg");
    // More time after the end must neither report it again nor move the picture on.
    animator->Advance(1.0f);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorFixture, SpeedScalesTimeAndZeroPauses) {
    t.Frame(1);
    animator->Play("pop");
    animator->speed = 2;
    // The step is multiplied by speed, so 0.16 s passes the 0.30 s length of the state.
    animator->Advance(0.16f);  // 0.32 s of animation
    EXPECT_EQ(ended.size(), 1u);
    // Play starts the new state at frame 0, and with speed 0 no time is added to it.
    animator->Play("spin");
    animator->speed = 0;
    animator->Advance(5);
    EXPECT_EQ(animator->CurrentFrame(), 0);
}

TEST_F(AnimatorFixture, AnEndListenerMayStartTheNextState) {
    t.Frame(1);
    // This runs inside Advance, while the end is being reported. Advance must not mark the
    // animator as stopped after calling its listeners, or it would undo the Play made here.
    listening.push_back(animator->onEnd.Add([this](const std::string&) { animator->Play("spin"); }));
    animator->Play("pop");
    animator->Advance(0.4f);
    EXPECT_EQ(animator->CurrentState(), "spin");
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorFixture, UnknownStateIsLoggedAndChangesNothing) {
    t.Frame(1);
    Log::StartCapture();
    EXPECT_FALSE(animator->Play("fly"));
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fly"), std::string::npos);
    EXPECT_EQ(animator->CurrentState(), "spin");
}

TEST(Animation, MissingFileIsLoggedByKeyAndTheAnimatorDoesNothing) {
    test::GfxTestApp t;
    auto* a = t.scene().CreateObject("a")->AddBehaviour<Animator>();
    a->animation = "Assets/Anims/noSuchAnim.json";
    Log::StartCapture();
    // Two frames and a Play give one log line in all, so the failed load is not reported again on
    // each use.
    t.Frame(2);
    EXPECT_FALSE(a->Play("spin"));
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Assets/Anims/noSuchAnim.json"), std::string::npos);
}

TEST(Animation, BadFilesNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each case breaks one field: an empty list, a zero rate, a default that names no state, and a
    // string where a list belongs. The first two use the short form without "states".
    const Case cases[] = {
        {R"({"frames": [], "frameRate": 8})", "frames"},
        {R"({"frames": ["a.png"], "frameRate": 0})", "frameRate"},
        {R"({"states": {"idle": {"frames": ["a.png"]}}, "default": "run"})", "default"},
        {R"({"states": {"idle": {"frames": "a.png"}}})", "frames"},
    };
    for (const auto& c : cases) {
        try {
            AnimationSet::Parse(nlohmann::json::parse(c.json), "anim.json");
            // Reached only when Parse accepts the bad file.
            ADD_FAILURE() << c.json;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace fm
