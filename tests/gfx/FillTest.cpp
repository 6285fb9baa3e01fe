#include <gtest/gtest.h>

#include <cmath>

#include "GfxTestApp.h"
#include "engine/GameObject.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"

namespace fm {
namespace {

// Shoelace area of a fan's outline, as a share of the unit box.
float FanArea(const std::vector<Vec2>& fan) {
    float area = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

TEST(Fill, RadialFanSweepsItsShareOfTheTurn) {
    // Eighths of a turn end on a corner or an edge middle, where the share of the area equals the share
    // of the turn; the corners themselves are never cut.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.875f, 1.0f}) EXPECT_NEAR(FanArea(UiImage::RadialFan(amount, FillOrigin::Top, true)), amount, 0.002f) << amount;
    // 0.7 of a turn clockwise from the top ends at 90 - 252 = -162 degrees.
    auto fan = UiImage::RadialFan(0.7f, FillOrigin::Top, true);
    Vec2 end = fan.back() - Vec2{0.5f, 0.5f};
    EXPECT_NEAR(std::atan2(end.y, end.x) * 180 / kPi, -162, 0.01);
    EXPECT_TRUE(UiImage::RadialFan(0, FillOrigin::Top, true).empty());
}

TEST(Fill, RadialStartsAtItsOriginAndTurnsTheRightWay) {
    auto cw = UiImage::RadialFan(0.25f, FillOrigin::Top, true);
    EXPECT_NEAR(cw[1].x, 0.5f, 1e-4f);  // from the top centre...
    EXPECT_NEAR(cw[1].y, 1.0f, 1e-4f);
    EXPECT_NEAR(cw.back().x, 1.0f, 1e-4f);  // ...clockwise a quarter round to the right edge
    EXPECT_NEAR(cw.back().y, 0.5f, 1e-4f);
    auto ccw = UiImage::RadialFan(0.25f, FillOrigin::Top, false);
    EXPECT_NEAR(ccw.back().x, 0.0f, 1e-4f);
}

struct FillFixture : ::testing::Test {
    test::GfxTestApp t;
    UiImage* image = nullptr;
    void SetUp() override {
        GameObject* canvas = t.scene().CreateObject("canvas");
        canvas->AddBehaviour<UiCanvas>();
        GameObject* o = t.scene().CreateObject("bar", canvas);
        auto* rect = o->AddBehaviour<UiRect>();
        rect->sizeDelta = {800, 400};  // canvas centre: screen 70..470 x 380..580
        image = o->AddBehaviour<UiImage>();
        image->color = {1, 0, 0, 1};
    }
};

TEST_F(FillFixture, HorizontalFillShowsThePartFromItsOrigin) {
    image->fillMethod = FillMethod::Horizontal;
    image->SetFillAmount(0.25f);  // 70..170 on screen
    EXPECT_EQ(t.PixelAt(100, 480), 0xFF0000u);
    EXPECT_NE(t.PixelAt(250, 480), 0xFF0000u);
    image->fillOrigin = FillOrigin::Right;  // 370..470
    EXPECT_NE(t.PixelAt(100, 480), 0xFF0000u);
    EXPECT_EQ(t.PixelAt(440, 480), 0xFF0000u);
}

TEST_F(FillFixture, RadialFillShowsOnlyTheSweptSector) {
    image->fillMethod = FillMethod::Radial;
    image->fillOrigin = FillOrigin::Top;
    image->SetFillAmount(0.25f);  // the top-right quarter
    EXPECT_EQ(t.PixelAt(400, 420), 0xFF0000u);
    EXPECT_NE(t.PixelAt(140, 420), 0xFF0000u);
    EXPECT_NE(t.PixelAt(400, 540), 0xFF0000u);
    image->SetFillAmount(0.75f);
    EXPECT_EQ(t.PixelAt(140, 540), 0xFF0000u);
    EXPECT_NE(t.PixelAt(140, 420), 0xFF0000u);
}

TEST_F(FillFixture, FillAmountIsClampedAndZeroDrawsNothing) {
    image->fillMethod = FillMethod::Horizontal;
    image->SetFillAmount(3);
    EXPECT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(-1);
    EXPECT_EQ(image->FillAmount(), 0);
    EXPECT_NE(t.PixelAt(100, 480), 0xFF0000u);
}

}  // namespace
}  // namespace fm
