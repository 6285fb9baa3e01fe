// Buying, upgrading and wearing dresses in the shop, as a player taps through it.
#include "ShopFixture.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameConfigData.h"
#include "game/pond/PondConfig.h"
#include "meta/UiShopDressSkin.h"

namespace fm::test {
namespace {

using ShopMenuTest = ShopFixture;

TEST_F(ShopMenuTest, OpensOnTheDuckTabWithTheDressInUseMarked) {
    OpenShop();
    EXPECT_FALSE(Shown(game.Menu<HomeMenu>()));
    // The rows are compared with the records they come from. The two minimums below keep an empty
    // list from passing as 0 equal to 0.
    EXPECT_EQ(Shop()->duckDressItemList.Size(), GameDatabase::Instance()->GetData<ShopData>()->duckShopDressDatas.size());
    EXPECT_GE(Shop()->duckDressItemList.Size(), 5u);
    EXPECT_GE(Shop()->ringDressItemList.Size(), 5u);
    EXPECT_TRUE(Shown(Shop()->duckDressContainer));
    EXPECT_FALSE(Shown(Shop()->ringDressContainer));
    EXPECT_EQ(Shop()->selectDressId, "duckDressDefault");
    EXPECT_TRUE(Row("duckDressDefault")->isSelect);
    EXPECT_TRUE(Shown(Shop()->usingTip));
    EXPECT_FALSE(Shown(Shop()->upgradeBtn));  // the default has one level
    EXPECT_EQ(Shop()->fishCountText->text, std::to_string(data->FishCount()));
    Shop()->closeBtn->Click();
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
}

// The two edges of the price are tried in turn: one fish short must change nothing, the exact
// price must be enough and leave 0.
TEST_F(ShopMenuTest, BuyingNeedsThePriceAndSpendsExactlyIt) {
    OpenShop();
    // Prices are read from the shop's own record, so the test keeps working when the data is
    // tuned.
    const ShopDressData& dress = Record("duckDressScarf");
    View("duckDressScarf");
    EXPECT_TRUE(Shown(Shop()->buyBtn));
    EXPECT_FALSE(Shown(Shop()->btnContainer));
    EXPECT_EQ(Shop()->buyResourceText->text, std::to_string(dress.buyNeedResource));
    // A dress not yet owned shows as a black silhouette. After buying, the icon's colour is white,
    // which leaves the picture's own colours as they are.
    EXPECT_EQ(Row("duckDressScarf")->icon->color, (Color{0, 0, 0, 1}));

    SetFish(dress.buyNeedResource - 1);
    Log::StartCapture();
    Shop()->buyBtn->Click();
    auto lines = Log::StopCapture();
    EXPECT_EQ(Alerts(lines, "购买失败\\n还差1条小鱼"), 1) << "the refusal keeps its words and says why on a second line (the log writes the line break as \\n)";
    EXPECT_EQ(data->FishCount(), dress.buyNeedResource - 1);
    int level = 0;
    EXPECT_FALSE(data->GetDressState("duckDressScarf", level));
    EXPECT_TRUE(Shown(Shop()->buyBtn));

    SetFish(dress.buyNeedResource);
    Log::StartCapture();
    Shop()->buyBtn->Click();
    lines = Log::StopCapture();
    EXPECT_EQ(Alerts(lines, "购买成功"), 1);
    EXPECT_EQ(data->FishCount(), 0);
    EXPECT_EQ(Shop()->fishCountText->text, "0");
    EXPECT_TRUE(data->GetDressState("duckDressScarf", level));
    // Levels count from 0 in the data and from 1 on screen, so a fresh dress is level 0 and its
    // row reads 1级.
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(Shown(Shop()->buyBtn));
    EXPECT_TRUE(Shown(Shop()->upgradeBtn));
    // The cost stored with a level is the price of leaving it: entry 0 pays for the step from
    // level 0 to level 1.
    EXPECT_EQ(Shop()->upgradeResourceText->text, std::to_string(dress.dressConfigs[0].upgradeNeedResources));
    EXPECT_TRUE(Shown(Shop()->useBtn));
    // Buying does not put the dress on; that takes a separate tap on the use button.
    EXPECT_FALSE(Shown(Shop()->usingTip));
    EXPECT_EQ(Row("duckDressScarf")->icon->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(Row("duckDressScarf")->levelText->text, "1级");
}

TEST_F(ShopMenuTest, UpgradingSpendsTheCostOfTheLevelAndTheTopLevelOffersNone) {
    OpenShop();
    const ShopDressData& dress = Record("ringDressIce");
    // Needs the shop open already, because Own refreshes the dress's row and rows are looked up
    // among the live ones.
    Own("ringDressIce");
    Shop()->TabRingDress();
    View("ringDressIce");
    int cost0 = dress.dressConfigs[0].upgradeNeedResources;

    SetFish(cost0 - 1);
    Log::StartCapture();
    Shop()->upgradeBtn->Click();
    EXPECT_EQ(Alerts(Log::StopCapture(), "升级失败\\n还差1条小鱼"), 1);
    // Starts at -1 so that a lookup that finds nothing cannot pass for level 0.
    int level = -1;
    data->GetDressState("ringDressIce", level);
    EXPECT_EQ(level, 0);

    const int top = static_cast<int>(dress.dressConfigs.size()) - 1;
    int spent = 0;
    // Sums the costs of all levels but the top one, which has no step after it. With a top level
    // of 2 that is entry 0 plus entry 1.
    for (int l = 0; l < top; ++l) spent += dress.dressConfigs[static_cast<size_t>(l)].upgradeNeedResources;
    // The 7 fish on top must be left at the end, which shows that each step took its own cost and
    // no more.
    SetFish(spent + 7);
    for (int l = 1; l <= top; ++l) {
        Log::StartCapture();
        Shop()->upgradeBtn->Click();
        EXPECT_EQ(Alerts(Log::StopCapture(), "升级成功"), 1);
        data->GetDressState("ringDressIce", level);
        EXPECT_EQ(level, l);
        EXPECT_EQ(Shop()->dressDescText->text, dress.dressConfigs[static_cast<size_t>(l)].desc);
    }
    EXPECT_EQ(data->FishCount(), 7);
    EXPECT_FALSE(Shown(Shop()->upgradeBtn));
    EXPECT_EQ(Row("ringDressIce")->levelText->text, "满级");
    // The button is hidden by now, so its handler is called directly: it must keep the level and
    // the purse even when reached without the button.
    Shop()->ClickUpgrade();  // nothing beyond the top
    data->GetDressState("ringDressIce", level);
    EXPECT_EQ(level, top);
    EXPECT_EQ(data->FishCount(), 7);
}

TEST_F(ShopMenuTest, UsingMovesTheMarkAndEachTabShowsTheDressInUse) {
    OpenShop();
    Own("duckDressStar");
    View("duckDressStar");
    Shop()->useBtn->Click();
    EXPECT_EQ(data->DuckDressId(), "duckDressStar");
    EXPECT_TRUE(Row("duckDressStar")->isSelect);
    EXPECT_FALSE(Row("duckDressDefault")->isSelect);
    EXPECT_TRUE(Shown(Shop()->usingTip));
    EXPECT_FALSE(Shown(Shop()->useBtn));
    View("duckDressSnow");  // viewing another does not move the mark
    EXPECT_TRUE(Row("duckDressStar")->isSelect);
    Shop()->TabRingDress();
    // A tab opens on the dress in use, not on the one viewed last. duckDressSnow was viewed before
    // leaving the duck tab, yet duckDressStar is selected on return.
    EXPECT_EQ(Shop()->selectDressId, "ringDressDefault");
    Shop()->TabDuckDress();
    EXPECT_EQ(Shop()->selectDressId, "duckDressStar");
}

TEST_F(ShopMenuTest, TheDuckSkinViewColoursTwoLayersMoreThanTheOwnedLevel) {
    OpenShop();
    const auto& colours = PondConfig().duckLevelColors;
    struct Case { bool owned; int level; size_t coloured; };
    // An owned dress colours level + 2 layers, so level 2 fills all four; a dress not owned
    // colours none.
    for (const Case& c : {Case{false, 0, 0}, Case{true, 0, 2}, Case{true, 1, 3}, Case{true, 2, 4}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.owned ? " owned" : " not owned"));
        View("duckDressSailor");
        auto* skin = dynamic_cast<UiShopDuckDressSkin*>(Shop()->dressSkin.Get());
        ASSERT_NE(skin, nullptr);
        // The case's level and ownership are handed straight to the skin, so nothing has to be
        // bought or upgraded between the rounds.
        skin->Init("duckDressSailor", c.level, c.owned);
        ASSERT_EQ(skin->bgList.size(), 4u);
        for (size_t i = 0; i < skin->bgList.size(); ++i) {
            const Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
            // Layers are filled from index 0 up. Owned at level 1, layers 0 to 2 take their level
            // colours with white lines, and layer 3 stays black in both.
            EXPECT_EQ(skin->bgList[i]->color, (i < c.coloured ? colours[i] : black)) << i;
            EXPECT_EQ(skin->lineList[i]->color, (i < c.coloured ? white : black)) << i;
        }
    }
    View("duckDressDefault");  // the default shows its large picture, and the skin view went back
    EXPECT_EQ(Shop()->dressSkin.Get(), nullptr);
    EXPECT_TRUE(Shown(Shop()->dressImg));
    EXPECT_EQ(Shop()->dressImg->Picture(), "Assets/Art/shop/duckDressDefault_preview.svg") << "drawn at its shown size";
    EXPECT_TRUE(Row("duckDressDefault")->isViewed) << "the row shown is highlighted";
}

TEST_F(ShopMenuTest, TheRingSkinViewShowsTheOutlineOfTheLevel) {
    OpenShop();
    // The level chosen here comes back in the picture's name below, as the 2 in
    // ringDressShell_2_shop.
    Own("ringDressShell", 2);
    Shop()->TabRingDress();
    View("ringDressShell");
    auto* skin = dynamic_cast<UiShopRingDressSkin*>(Shop()->dressSkin.Get());
    ASSERT_NE(skin, nullptr);
    // The outline drawn at the view's size, so its edges stay smooth there.
    EXPECT_EQ(skin->line->Picture(), "Assets/Art/Images/Rings/Dress/ringDressShell_2_shop.png");
    // The outline is a picture of its own, while the background gets its look by being tinted with
    // the skin's colour.
    EXPECT_EQ(skin->bg->color, skin->color);
}

}  // namespace
}  // namespace fm::test
