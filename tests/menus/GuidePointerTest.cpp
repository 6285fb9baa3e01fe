// The tutorial card about the combo reward points at the combo row: on either phone shape the pointer
// sits under the row's label (not over it) and both stay in the strip its shade leaves clear.
#include <gtest/gtest.h>

#include <string>

#include "MenuTestApp.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiRect.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/guide/GuideControl.h"
#include "game/guide/GuideTip.h"

namespace fm {
namespace {

struct Phone {
    int w, h;
};

class GuidePointer : public ::testing::TestWithParam<Phone> {};

UiBox BoxOf(GameObject* o) { return o->GetBehaviour<UiRect>()->ComputeCanvasBox(); }

TEST_P(GuidePointer, PointsAtTheComboRowFromUnderItsLabelInTheClearStrip) {
    test::MenuTestApp game(nullptr, true, true, GetParam().w, GetParam().h);
    GameData::Instance()->isGuide = false;
    GameControl::Instance()->GameInit();
    GameControl::Instance()->GameStart();
    GuideControl* guide = GuideControl::Instance();
    guide->PlayGuide(10);
    ASSERT_TRUE(test::RunUntil(*game.app, [&] { return guide->IsTipShown(); }, 120));
    game.Frames(2);
    ASSERT_NE(guide->guideTip4Pointer.Get(), nullptr);
    GameObject* row = GameControl::Instance()->GetGameCombo()->hud.comboRewardProgressContainer.Get();
    UiBox pointer = BoxOf(guide->guideTip4Pointer.Get());
    UiBox label = BoxOf(FindDescendant(row, "ComboLabel"));
    UiBox shade = BoxOf(FindDescendant(guide->CurrentTip()->gameObject(), "Shade"));
    EXPECT_LE(pointer.y1, label.y0 + 0.5f) << "the pointer covers the row's label";
    EXPECT_GE(pointer.y0, shade.y1 - 0.5f) << "the pointer lies under the card's shade";
    EXPECT_GE(BoxOf(row).y0, shade.y1 - 0.5f) << "the row lies under the card's shade";
}

INSTANTIATE_TEST_SUITE_P(Phones, GuidePointer, ::testing::Values(Phone{540, 960}, Phone{540, 1170}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace fm
