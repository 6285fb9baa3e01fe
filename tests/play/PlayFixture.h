#pragma once
// A headless endless game for the play tests: the real assets and records, the physics world, the walls
// of a 9 x 16 view, GameInit and GameStart as the game runs them. The spawner is held unless a test asks
// for it, so only the bodies a test makes are in the pond. With a screen, the presentation is installed
// headless, which gives the first-touch input and the main camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "data/GameData.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Presentation.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/pond/Ball.h"
#include "game/pond/BallControl.h"
#include "game/pond/BodyKinds.h"
#include "game/combo/CombProgressSlider.h"
#include "game/bodies/DuckBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/HandControl.h"
#include "game/pond/PondConfig.h"
#include "game/bodies/RewardDuck.h"
#include "game/bodies/RingBall.h"
#include "engine/gfx/SwapAnimator.h"
#include "game/pond/WallControl.h"
#include "game/waves/WaveControl.h"

namespace fm::test {

inline Task<void> CreateBallInto(std::string id, Ball::BallType type, GameObject* parent, Ball** out, bool* done) {
    *out = co_await BallControl::Instance()->CreateBall(id, type, parent);
    *done = true;
}

class PlayTest : public ::testing::Test {
protected:
    explicit PlayTest(bool withScreen = false) : app(MakeApp()) {
        if (withScreen) {
            PresentationConfig config;
            EXPECT_TRUE(InstallPresentation(*app, config));
        }
        db = LoadDatabase(*app);
        Random::Seed(11);
        game = GameControl::Instance();
        combo = game->GetGameCombo();
        walls = WallControl::Instance();
        walls->Init();
        registry = BallControl::Instance();
        waves = WaveControl::Instance();
        hand = HandControl::Instance();
    }

    // An endless game as the game starts one; the tutorial counts as done.
    void StartEndless(bool spawner = false) {
        GameData::Instance()->isGuide = true;
        game->currentGameMode = ConfigData::GameMode::EndlessMode;
        game->GameInit();
        game->GameStart();
        if (!spawner) waves->StopRun();
    }

    const GameConfigData& Config() const { return PondConfig(); }
    void Frames(int n) { RunFrames(*app, n); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // A body from template `id`, registered, placed at `pos` and initialised with heading `angle`, the
    // way its creator does it.
    template <class T = Ball>
    T* Make(const std::string& id, Vec2 pos, int angle = 0, bool ready = true) {
        Ball* made = nullptr;
        bool done = false;
        BodyKinds::Slot kind = BodyKinds::MadeFrom(id);
        Ball::BallType type =
            kind == BodyKinds::kNone ? Ball::BallType::Duck : BodyKinds::At(kind).Type().value_or(Ball::BallType::Duck);
        app->GetScheduler().Spawn(CreateBallInto(id, type, game->BallContainer(), &made, &done));
        EXPECT_TRUE(RunUntil(*app, [&] { return done; })) << id;
        EXPECT_NE(made, nullptr) << id;
        if (!made) return nullptr;
        made->gameObject()->SetWorldPosition(pos);
        made->Init(angle);
        made->StartRun();
        if (ready) made->ToReady();
        T* typed = dynamic_cast<T*>(made);
        EXPECT_NE(typed, nullptr) << id;
        return typed;
    }

    // Live bodies of one template.
    template <class List>
    static int CountOf(const List& list, const std::string& id) {
        int n = 0;
        for (auto* b : list) n += b->id == id ? 1 : 0;
        return n;
    }

    // The HUD's combo row with `sliders` sliders, bound to the combo as the HUD will bind it.
    void BuildComboRow(int sliders) {
        Scene& scene = app->GetScene();
        GameObject* hud = scene.CreateObject("Hud");
        GameObject* row = scene.CreateObject("ComboRewardProgress", hud);
        for (int i = 0; i < sliders; ++i)
            scene.CreateObject("ComboProgressSlider_" + std::to_string(i), row)->AddBehaviour<CombProgressSlider>();
        scene.CreateObject("ComboAchieveTip", hud);
        scene.CreateObject("WaitRewardEffect", hud);
        combo->BindHud(hud, scene.CreateObject("UiEffectContainer", hud));
    }

    // Reward ducks waiting in the pool, each with a tap circle on the reward-duck layer.
    void StockRewardDucks(int n) {
        ObjectPool* pool = ObjectPool::Instance();
        pool->MaxCount = n + 10;
        for (int i = 0; i < n; ++i) {
            GameObject* o = app->GetScene().CreateObject(combo->rewardDuckTemplate);
            app->GetScene().CreateObject("DuckImg", o)->AddBehaviour<SwapAnimator>();
            o->AddBehaviour<RewardDuck>();
            auto* circle = o->AddBehaviour<CircleCollider2D>();
            circle->SetLayer(ConfigData::GetLayer(ConfigData::LayerName::RewardDuck));
            circle->SetTrigger(true);
            pool->push(o);
        }
    }

    std::unique_ptr<App> app;
    GameDatabase* db = nullptr;
    GameControl* game = nullptr;
    GameCombo* combo = nullptr;
    WallControl* walls = nullptr;
    BallControl* registry = nullptr;
    WaveControl* waves = nullptr;
    HandControl* hand = nullptr;
};

// With the first-touch input and the camera: touches are given at a body's world point, turned into
// screen points as a finger would give them.
class ScreenPlayTest : public PlayTest {
protected:
    ScreenPlayTest() : PlayTest(true) {}

    static Vec2 Screen(Vec2 world) { return Camera::Main().WorldToScreen(world); }
    // One touch event, then one frame.
    void Down(Vec2 world) { Input::Main().InjectDown(Screen(world)), Frames(1); }
    void Move(Vec2 world) { Input::Main().InjectMove(Screen(world)), Frames(1); }
    void Up(Vec2 world) { Input::Main().InjectUp(Screen(world)), Frames(1); }
    // Down on `from`, moved to `to` over a few frames, not lifted.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
};

}  // namespace fm::test
