// The alert line keeps clear of what the player may need on the menu it shows over: the free-place
// search on small fixtures, and the real menus at both phone shapes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenuTestApp.h"
#include "TextFit.h"
#include "engine/ObjectFind.h"
#include "engine/TextTable.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/TextLayout.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiSlider.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "game/control/GameControl.h"
#include "level/LevelConfig.h"
#include "level/LevelControl.h"
#include "level/LevelGameOverMenu.h"
#include "level/LevelInitMenu.h"
#include "level/LevelRewardMenu.h"
#include "level/UiUpgradeSkillItem.h"
#include "meta/FishRewardMenu.h"
#include "meta/ShopMenu.h"
#include "meta/UiShopDressItem.h"
#include "screens/HomeMenu.h"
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
            auto* image = o->GetBehaviour<UiImage>();
            bool picture = image && image->preserveAspect && image->color.a > 0 && !image->Picture().empty();
            if (!(text && !text->text.empty()) && !control && !picture) return;
            auto* rect = o->GetBehaviour<UiRect>();
            UiBox box = rect->CanvasBox().Intersect(rect->VisibleRegion());
            if (box.Width() <= 0 || box.Height() <= 0) return;  // scrolled out of sight
            if (control && !text && box.Width() * box.Height() > 1080 * 1920 / 2) return;  // a tap area or a shade
            found.emplace_back(o->Name(), box);
        });
        return found;
    }

    static bool SameBoxes(const std::vector<std::pair<std::string, UiBox>>& a, const std::vector<std::pair<std::string, UiBox>>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const UiBox &x = a[i].second, &y = b[i].second;
            if (a[i].first != b[i].first || x.x0 != y.x0 || x.y0 != y.y0 || x.x1 != y.x1 || x.y1 != y.y1) return false;
        }
        return true;
    }
    // The shown menu drawn over all others, as the alert line sees it.
    static UiMenuBase* TopMenu() {
        auto& list = UiMgr::Instance()->uiMenuList;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (UiMenuBase* m = it->Get(); m && m->IsShow() && m->gameObject()->ActiveInHierarchy()) return m;
        return nullptr;
    }
    // The widest of the alerts the game raises, with the arguments it gives them; it must fit the line.
    std::string LongestAlert() {
        std::vector<std::string> alerts{TextFormat("online.loginFailed", "网络连接超时，请稍后再试"),
                                        Text("shop.buyFailed") + "\n" + TextFormat("shop.fishShort", 12345),
                                        Text("levelReward.equipSlotsFull"),
                                        Text("share.cannotOpenFolder"),
                                        TextFormat("desktop.screenshotSaved", "floatmere-20270105-043215.png"),
                                        TextFormat("achievement.updateFailed", "网络连接超时"),
                                        Text("story.unlockedAlert")};
        UiText* text = AlertControl::Instance()->alertText;
        std::string longest;
        int widest = 0;
        for (const std::string& a : alerts) {
            TTF_Font* font = FontCache::Shared().Get(static_cast<int>(text->fontSize));
            int width = TextLayout::Layout(font, a, 0, text->lineSpacing).width;
            if (width > widest) widest = width, longest = a;
        }
        AlertControl::Instance()->Alert(longest);
        game->Frames(1);
        EXPECT_EQ(test::Overflow(*text, 1.0f), "") << longest;
        return longest;
    }
    // For `frames` frames: while the alert shows it is on screen and clear of the top menu's texts,
    // controls and pictures. The line is placed once a frame, so a row that appears is cleared on the
    // next one: a frame whose menu changed since the last is not held against it.
    void ExpectClearFor(int frames, const std::string& what) {
        float screenTop = ScreenBands::ForScreen(GetParam().w, GetParam().h).canvasHeight;
        int faults = 0;
        std::vector<std::pair<std::string, UiBox>> before;
        for (int i = 0; i < frames && faults < 3; ++i) {
            game->Frames(1);
            GameObject* line = AlertControl::Instance()->container;
            UiMenuBase* top = TopMenu();
            if (!line->ActiveInHierarchy() || !top) continue;
            UiBox alert = line->GetBehaviour<UiRect>()->ComputeCanvasBox();
            EXPECT_GE(alert.y0, 0) << what;
            EXPECT_LE(alert.y1, screenTop) << what;
            auto needed = Needed(top->gameObject());
            bool settled = SameBoxes(needed, before);
            before = needed;
            if (!settled) continue;
            for (const auto& [name, box] : needed)
                if (Overlap(alert, box)) {
                    ADD_FAILURE() << what << ", frame " << i << ": the alert covers " << top->gameObject()->Name() << "/" << name;
                    ++faults;
                }
        }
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

// Every menu alerts can show over, as it first shows: the longest alert covers none of its texts,
// controls and pictures, and stays on screen. The story list is rows from top to bottom with no room
// between them, and nothing there raises an alert; over it the line shows where it always does.
TEST_P(AlertOnMenus, CoverNoTextControlOrPictureOfTheMenuOnTop) {
    for (const auto& ref : std::vector<Ref<UiMenuBase>>(UiMgr::Instance()->uiMenuList)) {
        UiMenuBase* menu = ref.Get();
        if (menu->gameObject()->Name() == "StoryMenu") continue;
        Only(menu);
        AlertControl::Instance()->Alert(LongestAlert());
        ExpectClearFor(30, menu->gameObject()->Name());
        AlertControl::Instance()->Hide();
    }
}

// The places players met the line over what they were reading: each alert raised as the game raises it,
// looked at on every frame while it shows (buttons and cards that appear later included).
TEST_P(AlertOnMenus, TheGameOverCardKeepsItsRowsWhenTheStoryAlertComesWithIt) {
    game->Menu<GameModeMenu>()->EnterEndless();
    game->Frames(2);
    GameControl::Instance()->GetScore(120, 3);
    GameControl::Instance()->reviveCount = 1;
    GameControl::Instance()->GameWillOver(7);
    AlertControl::Instance()->Alert(Text("story.unlockedAlert"));
    ExpectClearFor(110, "game over");
}

TEST_P(AlertOnMenus, TheShopPreviewKeepsItsPictureWhenABuyFails) {
    Only(game->Menu<HomeMenu>());
    game->Menu<HomeMenu>()->showShopBtn->Click();
    auto* shop = game->Menu<ShopMenu>();
    game->Frames(30);
    ASSERT_TRUE(shop->IsReady());
    UiShopDressItem* notOwned = nullptr;
    for (UiShopDressItem* row : shop->duckDressItemList.Live())
        if (!row->IsBuy()) notOwned = row;
    ASSERT_NE(notOwned, nullptr);
    notOwned->btn->Click();
    game->Frames(10);
    shop->buyBtn->Click();
    ExpectClearFor(60, "shop preview, buy failed");
    GameData::Instance()->UpdateFishCount(5000);
    shop->buyBtn->Click();
    ExpectClearFor(60, "shop preview, bought");
}

TEST_P(AlertOnMenus, TheLevelRewardsEquipmentRowStaysInSight) {
    GameData::Instance()->isGuide = true;
    Only(game->Menu<GameModeMenu>());
    game->Menu<GameModeMenu>()->EnterLevel();
    game->Frames(10);
    game->Menu<LevelInitMenu>()->EnterLevel();
    game->Frames(2);
    LevelControl* level = LevelControl::Instance();
    for (const char* id : {"ShootEquip", "FreezeEquip", "ShootRingEquip", "HealthEquip"}) level->AddEquip(id, 0);
    level->GameWin();
    game->Frames(60);
    auto* reward = game->Menu<LevelRewardMenu>();
    ASSERT_TRUE(reward->IsShow());
    ASSERT_EQ(reward->equipItems.Size(), 4u);
    level->UpdateMoney(-level->Money());
    reward->skills.Live().front()->buyBtn->Click();
    ExpectClearFor(60, "level reward, not enough money");
    AlertControl::Instance()->Alert(Text("story.unlockedAlert"));
    ExpectClearFor(60, "level reward, story unlocked");
}

TEST_P(AlertOnMenus, TheLevelResultCardStaysInSightWhenTheFishArePaid) {
    GameData::Instance()->isGuide = true;
    Only(game->Menu<GameModeMenu>());
    game->Menu<GameModeMenu>()->EnterLevel();
    game->Frames(10);
    game->Menu<LevelInitMenu>()->EnterLevel();
    game->Frames(2);
    LevelControl* level = LevelControl::Instance();
    level->UpdateLevelTotal(15);
    level->Config()->UpdateField("levelIndex", 14);
    level->Config()->NextLevel();  // the boss level: winning it ends the run
    level->GameWin();
    game->Frames(60);
    auto* fish = game->Menu<FishRewardMenu>();
    if (fish->IsShow()) fish->GetReward();
    else AlertControl::Instance()->Alert(TextFormat("shop.fishGot", 5));
    ASSERT_TRUE(game->Menu<LevelGameOverMenu>()->IsShow());
    ExpectClearFor(60, "level result");
}

INSTANTIATE_TEST_SUITE_P(Phones, AlertOnMenus, ::testing::Values(Phone{540, 960}, Phone{540, 1170}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace fm
