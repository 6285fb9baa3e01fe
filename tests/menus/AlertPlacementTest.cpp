// The alert line keeps clear of what the player may need on the menu it shows over: the free-place
// search on small fixtures, and the real menus at both phone shapes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenuTestApp.h"
#include "TextFit.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiSlider.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "game/control/GameControl.h"
#include "meta/FishRewardMenu.h"
#include "ui/AlertControl.h"
#include "ui/AlertPlacement.h"
#include "screens/GameModeMenu.h"
#include "screens/GameOverMenu.h"
#include "ui/ScreenBands.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

bool Overlap(const UiBox& a, const UiBox& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

struct ShiftCase {
    const char* what;
    std::vector<UiBox> keepClear;
    std::optional<float> shift;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.what; }

// A line 100 high at 500..600 in a range 0..1000.
class FreeShiftCases : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(FreeShiftCases, MovesTheLeastToAFreePlace) {
    UiBox line{100, 500, 900, 600};
    std::optional<float> shift = AlertPlacement::FreeShift(line, {0, 0, 1000, 1000}, GetParam().keepClear);
    ASSERT_EQ(shift.has_value(), GetParam().shift.has_value());
    if (shift) {
        EXPECT_FLOAT_EQ(*shift, *GetParam().shift);
    }
}

constexpr float kGap = AlertPlacement::kGap;
INSTANTIATE_TEST_SUITE_P(
    Fixtures, FreeShiftCases,
    ::testing::Values(ShiftCase{"nothing in the way", {}, 0},
                      ShiftCase{"a text beside the line's ends", {{0, 520, 90, 580}, {910, 520, 1000, 580}}, 0},
                      ShiftCase{"a row over its upper half goes below it", {{200, 560, 800, 640}}, 560 - kGap - 600},
                      ShiftCase{"a row over its lower half goes above it", {{200, 460, 800, 540}}, 540 + kGap - 500},
                      ShiftCase{"rows above and below leave a gap too small; the next free place",
                                {{200, 380, 800, 480}, {200, 560, 800, 700}, {200, 470, 800, 570}}, 700 + kGap - 500},
                      ShiftCase{"a free place past the range's edge is not taken", {{200, 450, 800, 950}}, 450 - kGap - 600},
                      ShiftCase{"no free place", {{0, 0, 1000, 1000}}, std::nullopt}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (auto& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

struct Phone {
    int w, h;
};

class AlertOnMenus : public ::testing::TestWithParam<Phone> {
protected:
    void SetUp() override { game = std::make_unique<test::MenuTestApp>(nullptr, true, true, GetParam().w, GetParam().h); }

    UiBox AlertBox(const std::string& text) {
        AlertControl::Instance()->Alert(text);
        game->Frames(2);
        return AlertControl::Instance()->container->GetBehaviour<UiRect>()->ComputeCanvasBox();
    }
    void Only(UiMenuBase* menu) {
        for (UiMenuBase* m : UiMgr::Instance()->ActiveMenus()) m->_Hide(false);
        if (menu) menu->Show();
    }
    // What the player reads or touches under `root`: texts with something to read, buttons, toggles, sliders.
    static std::vector<std::pair<std::string, UiBox>> Needed(GameObject* root) {
        std::vector<std::pair<std::string, UiBox>> found;
        test::ForEach(root, [&](GameObject* o) {
            if (!o->ActiveInHierarchy()) return;
            auto* text = o->GetBehaviour<UiText>();
            bool control = o->GetBehaviour<UiButton>() || o->GetBehaviour<UiToggle>() || o->GetBehaviour<UiSlider>();
            if (!(text && !text->text.empty()) && !control) return;
            auto* rect = o->GetBehaviour<UiRect>();
            UiBox box = rect->CanvasBox().Intersect(rect->VisibleRegion());
            if (box.Width() <= 0 || box.Height() <= 0) return;  // scrolled out of sight
            if (control && !text && box.Width() * box.Height() > 1080 * 1920 / 2) return;  // a tap area or a shade
            found.emplace_back(o->Name(), box);
        });
        return found;
    }

    std::unique_ptr<test::MenuTestApp> game;
};

// The fault this mends: the alert (a new story unlocked) lay over a row of the endless game's results.
TEST_P(AlertOnMenus, GameOverRowsAndButtonsStayVisibleWithAndWithoutTheReviveOffer) {
    game->Menu<GameModeMenu>()->EnterEndless();
    game->Frames(2);
    GameControl* control = GameControl::Instance();
    control->GetScore(120, 3);
    GameOverMenu* over = game->Menu<GameOverMenu>();
    for (bool revive : {true, false}) {
        control->reviveCount = revive ? 0 : 1;
        control->GameWillOver(7);
        game->Frames(60);
        UiBox alert = AlertBox("解锁新故事！");
        for (const char* name : {"ScoreLabel", "ScoreText", "HistoryLabel", "HistoryScoreText", "DuckCountLabel", "DuckCountText", "Note",
                                 "ReviveBtn", "BackBtn", "ResetBtn", "DieDuck", "NewBestTip", "TitleText"}) {
            GameObject* o = FindDescendant(over->gameObject(), name);
            ASSERT_NE(o, nullptr) << name;
            if (!o->ActiveInHierarchy()) continue;
            EXPECT_FALSE(Overlap(alert, o->GetBehaviour<UiRect>()->ComputeCanvasBox())) << name << (revive ? " (revive offered)" : "");
        }
        over->Back();
        game->Menu<GameModeMenu>()->EnterEndless();
        game->Frames(2);
    }
}

// The fish bonus card over the results: the alert of a new story keeps off the fish, its number and
// its buttons (the picture was half hidden).
TEST_P(AlertOnMenus, TheFishBonusCardKeepsItsPictureInSight) {
    Only(game->Menu<GameOverMenu>());
    FishRewardMenu::Offer(5);
    game->Frames(2);
    FishRewardMenu* fish = game->Menu<FishRewardMenu>();
    ASSERT_TRUE(fish->IsShow());
    UiBox alert = AlertBox("解锁新故事！");
    for (const char* name : {"FishBig", "RewardText", "DoubleRewardBtn", "FishRewardBtn"}) {
        GameObject* o = FindDescendant(fish->gameObject(), name);
        ASSERT_NE(o, nullptr) << name;
        if (!o->ActiveInHierarchy()) continue;
        EXPECT_FALSE(Overlap(alert, o->GetBehaviour<UiRect>()->ComputeCanvasBox())) << name;
    }
}

// Every menu alerts can show over: the line covers none of its texts and controls, and stays on screen
// (pictures it keeps clear of where there is room; the shop's showcase leaves none).
// The story list is rows from top to bottom with no room between them, and nothing there raises an
// alert; over it the line shows where it always does.
TEST_P(AlertOnMenus, CoverNoTextOrControlOfTheMenuOnTop) {
    for (const auto& ref : std::vector<Ref<UiMenuBase>>(UiMgr::Instance()->uiMenuList)) {
        UiMenuBase* menu = ref.Get();
        if (menu->gameObject()->Name() == "StoryMenu") continue;
        Only(menu);
        UiBox alert = AlertBox("登录失败\n网络连接超时，请稍后再试");
        float screenTop = ScreenBands::ForScreen(GetParam().w, GetParam().h).canvasHeight;
        EXPECT_GE(alert.y0, 0) << menu->gameObject()->Name();
        EXPECT_LE(alert.y1, screenTop) << menu->gameObject()->Name();
        for (const auto& [name, box] : Needed(menu->gameObject()))
            EXPECT_FALSE(Overlap(alert, box)) << menu->gameObject()->Name() << ": " << name;
        AlertControl::Instance()->Hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, AlertOnMenus, ::testing::Values(Phone{540, 960}, Phone{540, 1170}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace fm
