// No body is drawn partly outside the visible pond: over a seeded ten-minute endless game played by the
// scripted player, at both phone shapes, every body in play (swum in, not yet gone) shows its whole
// picture between the screen's sides, the HUD band and the bottom edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../menus/MenuTestApp.h"
#include "app/AutoPlayer.h"
#include "engine/GameObject.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/Random.h"
#include "engine/gfx/CircleRenderer.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "game/pond/BodyKinds.h"
#include "game/pond/WallControl.h"
#include "screens/GameOverMenu.h"

namespace fm {
namespace {

struct Phone {
    int w, h;
};

// How far from its centre the body is drawn, in world units: its picture ("Img") and its life ring.
float DrawnRadius(Ball& ball) {
    float r = 0;
    if (GameObject* img = ball.Object().FindChild("Img"); img && img->ActiveInHierarchy())
        if (auto* sprite = img->GetBehaviour<SpriteRenderer>()) {
            Vec2 scale = img->WorldScale();
            r = std::max(sprite->size.x * std::fabs(scale.x), sprite->size.y * std::fabs(scale.y)) / 2;
        }
    if (GameObject* life = ball.Object().FindChild("Life"); life && life->ActiveInHierarchy())
        if (auto* ring = life->GetBehaviour<CircleRenderer>())
            r = std::max(r, (ring->radius + ring->thickness / 2) * std::fabs(life->WorldScale().x));
    return r;
}

class VisiblePond : public ::testing::TestWithParam<Phone> {};

TEST_P(VisiblePond, NoBodyIsDrawnPartlyOutsideOverASeededTenMinuteGame) {
    Random::Seed(11);
    auto prefs = std::make_unique<MemoryPrefsStore>();
    prefs->SetInt(GameData::ISGUIDE, 1);
    test::MenuTestApp::Setup setup;
    setup.prefs = std::move(prefs);
    setup.draw = true;
    setup.width = GetParam().w;
    setup.height = GetParam().h;
    setup.drawsEveryFrame = false;
    test::MenuTestApp game(std::move(setup));
    for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
    GameControl* control = GameControl::Instance();
    control->currentGameMode = ConfigData::GameMode::EndlessMode;
    control->GameInit();
    control->GameStart();
    game.app->GetScene().CreateObject("AutoPlayer")->AddBehaviour<AutoPlayer>();

    WallControl* walls = WallControl::Instance();
    int checked = 0, outside = 0;
    std::string first;
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
        game.Frames(1);
        // A lost game is revived or started again, so the whole ten minutes are play.
        if (auto* over = game.Menu<GameOverMenu>(); over->IsShow()) {
            if (!control->IsOver()) over->ToRevive();
            else over->ResetGame();
        }
        float left = walls->LeftWallPos().x, right = walls->RightWallPos().x;
        float top = walls->TopWallPos().y, bottom = walls->DownWallPos().y;
        for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot)
            BallControl::Instance()->List(slot).ForEachBody([&](Behaviour& b) {
                auto* ball = dynamic_cast<Ball*>(&b);
                if (!ball || !ball->IsReady() || !ball->Object().ActiveInHierarchy()) return;
                ++checked;
                Vec2 p = ball->Position();
                float r = DrawnRadius(*ball);
                constexpr float kPixel = 0.015f;  // under a pixel on either phone (60 pixels a world unit at 540 wide)
                if (p.x - r < left - kPixel || p.x + r > right + kPixel || p.y - r < bottom - kPixel || p.y + r > top + kPixel) {
                    if (outside++ == 0)
                        first = ball->Object().Name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") r " +
                                std::to_string(r) + ", frame " + std::to_string(frame) + (ball->isSelect ? " held" : "") + (ball->isMerge ? " merging" : "");
                }
            });
    }
    EXPECT_GT(checked, 100000);
    EXPECT_EQ(outside, 0) << outside << " body-frames drawn partly outside the pond; the first: " << first;
}

INSTANTIATE_TEST_SUITE_P(Phones, VisiblePond, ::testing::Values(Phone{540, 960}, Phone{540, 1170}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace fm
