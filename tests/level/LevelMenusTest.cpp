// The level menus on the real records and layouts, headless and drawing: the preparation menu opened
// from the mode menu, the reward shop (prices after discount, purchases, refresh, locks, equipment
// slots), revive or result after a loss, the result menu's fish, the help pages and the statistics view.
// Pictures go to the temporary folder (floatmere_levelmenu_*.png) with every shown text checked to fit.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/EnergyControl.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "engine/widgets/UiToggleGroup.h"
#include "game/control/GameControl.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelConfigData.h"
#include "level/LevelConfig.h"
#include "level/LevelConfigMenu.h"
#include "level/LevelControl.h"
#include "meta/FishRewardMenu.h"
#include "services/AdvControl.h"
#include "level/LevelGameOverMenu.h"
#include "ui/ScreenBands.h"
#include "game/pond/WallControl.h"
#include "level/BossCardMenu.h"
#include "level/LevelGuideMenu.h"
#include "level/LevelInitMenu.h"
#include "level/LevelMenu.h"
#include "level/LevelRewardMenu.h"
#include "level/EquipSlotLook.h"
#include "level/UiEquipItem.h"
#include "game/bodies/EquipConfigData.h"
#include "level/UiInitSkillItem.h"
#include "level/UiLevelConfigRows.h"
#include "level/UiLevelDifficultyToggle.h"
#include "level/UiUpgradeSkillItem.h"
#include "level/UpgradeSkillConfigData.h"
#include "menus/MenuTestApp.h"
#include "menus/TextFit.h"
#include "screens/GameModeMenu.h"
#include "screens/HomeMenu.h"
#include "screens/SettingsMenu.h"
#include "ui/UiMenuBase.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

// Runs each test on its own MenuTestApp, with helpers that follow the player's path: mode menu,
// preparation menu, level, then reward or result menu. The app is declared before the controller
// pointer because members are initialised in that order, so Instance() is called once the app has
// been built. Menus change over several frames, and the helpers run some before handing a menu
// back.
struct LevelMenus : ::testing::Test {
    test::MenuTestApp game;
    LevelControl* level = LevelControl::Instance();

    // Tests get the default height of 960; a derived fixture passes a taller one. Menus open at
    // the start are hidden, so that later checks of which menu is shown begin from a clear screen.
    explicit LevelMenus(int screenHeight = 960) : game(nullptr, true, true, 540, screenHeight) {
        GameData::Instance()->isGuide = true;  // no tutorial in these runs
        for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
    }
    template <class T>
    T* Menu() {
        return game.Menu<T>();
    }
    // Goes through the mode menu instead of showing the preparation menu directly, so the handover
    // between the two is exercised in every run.
    LevelInitMenu* OpenInitMenu() {
        auto* mode = Menu<GameModeMenu>();
        mode->Show();
        mode->EnterLevel();
        game.Frames(10);
        return Menu<LevelInitMenu>();
    }
    // A run from the preparation menu with its first skill and the default difficulty.
    void StartRun() {
        OpenInitMenu()->EnterLevel();
        game.Frames(2);
    }
    // Ends the current level as won and gives the reward menu 60 frames to open. Use it for normal
    // levels: winning the boss level leads to the result menu instead.
    LevelRewardMenu* WinLevel() {
        level->GameWin();
        game.Frames(60);
        return Menu<LevelRewardMenu>();
    }
    // Money set outright.
    void SetMoney(int money) { level->UpdateMoney(money - level->Money()); }
    // Saves a picture, then checks every active text below the menu. Overflow gives an empty
    // string for a text that fits; anything else fails and is reported with the object's name.
    // Texts under an inactive parent are skipped.
    void Shot(const std::string& name, UiMenuBase* menu) {
        game.Frames(1);
        fs::path file = fs::temp_directory_path() / ("floatmere_levelmenu_" + name + ".png");
        EXPECT_TRUE(SaveScreenshot(*game.app, file)) << file;
        test::ForEach(menu->gameObject(), [&](GameObject* o) {
            auto* text = o->GetBehaviour<UiText>();
            if (!text || !o->ActiveInHierarchy()) return;
            for (float scale : {0.5f, 1.0f}) EXPECT_EQ(test::Overflow(*text, scale), "") << name << ": " << o->Name() << " \"" << text->text << "\"";
        });
    }
    // A null button counts as not shown, and ActiveInHierarchy also requires every parent to be
    // active.
    static bool Shown(UiButton* b) { return b && b->gameObject()->ActiveInHierarchy(); }
    // Finds the first shop record for a value, in the variant with or without a debuff. The
    // comparison holds when the debuff name is empty and none is wanted, or filled and one is
    // wanted. The reference points into the database's own list, so nothing is copied.
    static const UpgradeSkillConfig& Skill(const std::string& strValue, bool withDebuff = false) {
        for (const auto& s : GameDatabase::Instance()->GetData<UpgradeSkillConfigData>()->skills)
            if (s.strValue == strValue && s.debuffFuncName.empty() != withDebuff) return s;
        // A missing record ends the test here with the name that was searched for.
        throw std::runtime_error("no skill " + strValue);
    }
    // The first shown offer, made to sell `skill` at `money`.
    UiUpgradeSkillItem* Offer(LevelRewardMenu* menu, const UpgradeSkillConfig& skill, int money) {
        // Needs at least one offer left in the menu, since front() on an empty list is undefined.
        UiUpgradeSkillItem* row = menu->skills.front();
        row->Init(skill);
        // Set after Init, which fills the row from the record and would otherwise replace this
        // price. The price text is then updated separately.
        row->money = money;
        row->UpdateMoneyText();
        return row;
    }
};

// Follows one choice into the run: the third skill and the middle difficulty are picked, and the
// started run must show their effect and not that of the preselected first row.
TEST_F(LevelMenus, ThePreparationMenuChoosesOneSkillAndADifficultyAndStartsForOneEnergy) {
    LevelInitMenu* menu = OpenInitMenu();
    ASSERT_TRUE(menu->IsShow()) << "the mode menu's level button opens it";
    EXPECT_FALSE(Menu<GameModeMenu>()->IsShow());
    const auto& skills = GameDatabase::Instance()->GetData<InitSkillConfigData>()->skills;
    ASSERT_EQ(menu->skills.size(), skills.size());
    EXPECT_TRUE(menu->skills[0]->IsSelect());
    EXPECT_EQ(menu->levelText->text, "第1关");
    EXPECT_TRUE(Shown(menu->getAllBtn)) << "its offer says itself when no video or share is left";
    std::vector<std::string> labels;
    for (UiToggle* t : menu->difficultyToggle->Toggles())
        labels.push_back(t->gameObject()->GetBehaviour<UiLevelDifficultyToggle>()->levelText->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"[10关+]", "[15关+]", "[20关+]"}));
    Shot("init", menu);

    menu->skills[2]->btn->Click();
    menu->skills[2]->btn->Click();  // clicking the chosen row again changes nothing
    for (size_t i = 0; i < menu->skills.size(); ++i) EXPECT_EQ(menu->skills[i]->IsSelect(), i == 2) << i;
    // The toggles stand in the order of the labels above, so index 1 is the run of 15 levels.
    menu->difficultyToggle->Toggles()[1]->SetIsOn(true);
    EXPECT_EQ(menu->ChosenLevelTotal(), 15);

    int energy = GameData::Instance()->Energy();
    menu->EnterLevel();
    EXPECT_EQ(GameData::Instance()->Energy(), energy - 1);
    EXPECT_FALSE(menu->IsShow());
    // The last index of the normal levels, one less than the 15 chosen.
    EXPECT_EQ(level->LevelIndexTotal(), 14);
    // 1.2 - 0.2 = 1.0.
    EXPECT_FLOAT_EQ(level->Config()->CreateRingTime(), 1.0f) << "the chosen skill: rings 0.2 s sooner";
    // 8 is the limit without the first skill; a run started with that skill has 12.
    EXPECT_EQ(level->Config()->HpLimit(), 8) << "and not the first one";
}

// A refused start shows in two places: the menu stays open and the shortage message reaches the
// log.
TEST_F(LevelMenus, WithoutEnergyThePreparationMenuStays) {
    LevelInitMenu* menu = OpenInitMenu();
    // GetEnergy takes one unit and returns false once there is none to take, so the loop drains
    // whatever amount was there.
    while (EnergyControl::Instance()->GetEnergy()) {}
    // Capturing begins after the draining, so a message found in the lines comes from EnterLevel.
    Log::StartCapture();
    menu->EnterLevel();
    auto lines = Log::StopCapture();
    EXPECT_TRUE(menu->IsShow());
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.find("能量不足") != std::string::npos; }), lines.end());
}

// The discount applies to the price shown and to the price paid: 10 at 25 % off is 7.5, shown and
// charged as 8, which leaves 12 - 8 = 4.
TEST_F(LevelMenus, TheShopSellsAtTheDiscountedPriceAndAppliesTheSkillAndItsDebuff) {
    StartRun();
    LevelRewardMenu* menu = WinLevel();
    ASSERT_TRUE(menu->IsShow());
    ASSERT_TRUE(menu->IsReady());
    ASSERT_EQ(menu->skills.size(), 3u);
    EXPECT_EQ(menu->resultText->text, "通关成功");
    EXPECT_EQ(menu->levelText->text, "第2关");
    EXPECT_TRUE(Shown(menu->startBtn));
    EXPECT_FALSE(Shown(menu->resetBtn));
    Shot("reward_won", menu);

    level->Event_UpdateField(0.25f, "moneyDiscount");
    SetMoney(12);
    // Money and discount were changed directly on the controller, so the menu is told to bring its
    // prices up to date.
    menu->UpdateMoneyDiscount();
    UiUpgradeSkillItem* row = Offer(menu, Skill("hpLimit", true), 10);
    EXPECT_EQ(row->moneyText->text, "8分");
    // Limit and tentacle rate are read before the click, so the purchase is judged by the
    // difference it makes and not by the run's starting values.
    int hpLimit = level->Config()->HpLimit();
    float tentacles = level->GetField("tentacleRate")->floatValue;
    row->buyBtn->Click();
    EXPECT_EQ(level->Money(), 4);
    EXPECT_EQ(menu->surplusMoneyText->text, "剩余分数：4");
    EXPECT_EQ(level->Config()->HpLimit(), hpLimit + 2);
    EXPECT_GT(level->GetField("tentacleRate")->floatValue, tentacles) << "its debuff";
    EXPECT_EQ(menu->skills.size(), 2u) << "the bought offer leaves; its place stays empty";

    // Too dear: an alert, nothing paid, the offer stays.
    UiUpgradeSkillItem* dear = Offer(menu, Skill("initArmor"), 40);
    // 40 at 25 % off is 30, against the 4 that are left.
    EXPECT_EQ(dear->buyImg->Picture(), dear->poorPicture) << "an offer the money does not cover looks grey";
    dear->buyBtn->Click();
    EXPECT_EQ(level->Money(), 4);
    EXPECT_EQ(menu->skills.size(), 2u);
}

// Within one opening the price rises by 5 with each refresh: 100 - 5 = 95, then 95 - 10 = 85. A
// new opening resets the price but keeps the locks; a new run drops the locks as well.
TEST_F(LevelMenus, TheRefreshCostsMoreEachTimeWithinAnOpeningAndLockedOffersStay) {
    StartRun();
    LevelRewardMenu* menu = WinLevel();
    SetMoney(100);
    menu->UpdateMoneyDiscount();
    EXPECT_EQ(menu->refreshMoneyText->text, "5分");
    menu->skills[0]->ClickLock();
    // Keeps the row's address, so the comparison after the refresh shows that the row itself
    // stayed and was not replaced by another with the same content.
    UiUpgradeSkillItem* locked = menu->skills[0];
    menu->RefreshSkill();
    // Gives the menu a few frames to exchange its rows before they are counted.
    game.Frames(5);
    EXPECT_EQ(level->Money(), 95);
    EXPECT_EQ(menu->refreshMoneyText->text, "10分");
    EXPECT_EQ(menu->skills.size(), 3u);
    EXPECT_EQ(menu->skills[0], locked) << "a locked offer survives the refresh";
    menu->RefreshSkill();
    game.Frames(5);
    EXPECT_EQ(level->Money(), 85);

    menu->EnterLevel();
    game.Frames(2);
    WinLevel();
    EXPECT_EQ(menu->refreshMoneyText->text, "5分") << "every opening starts again at 5";
    // Searched for in the whole list, because the rule is that the locked offer is kept, not that
    // it keeps its place.
    EXPECT_NE(std::find(menu->skills.begin(), menu->skills.end(), locked), menu->skills.end()) << "and the lock holds into the next level";
    EXPECT_TRUE(locked->IsLock());

    // Gives up the run and returns to the preparation menu, from which the second run is started.
    menu->ResetLevel();
    game.Frames(10);
    Menu<LevelInitMenu>()->EnterLevel();
    game.Frames(2);
    WinLevel();
    // Rows are pooled, so the same row may come back: a new run's offers are all fresh and unlocked.
    for (UiUpgradeSkillItem* row : menu->skills) EXPECT_FALSE(row->IsLock()) << "a new run discards the locked offer";
}

// Two items with the same id and level merge into one of the next level at no cost. Levels count
// from 0 and labels from 1, so the merged item has level 1 and reads Lv2. An item without an equal
// partner cannot be merged.
TEST_F(LevelMenus, EqualEquipmentUpgradesForFreeASingleOneCannotAndASaleRefunds) {
    StartRun();
    level->AddEquip("ShootEquip", 0);
    level->AddEquip("ShootEquip", 0);
    level->AddEquip("FreezeEquip", 0);
    LevelRewardMenu* menu = WinLevel();
    ASSERT_EQ(menu->equipItems.size(), 3u);
    EXPECT_TRUE(menu->equipItems[0]->IsUpgradeShown());
    EXPECT_FALSE(menu->equipItems[2]->IsUpgradeShown()) << "no equal partner";
    menu->equipItems[0]->btn->Click();
    EXPECT_TRUE(menu->equipItems[0]->isSelect);
    EXPECT_TRUE(Shown(menu->unSelectEquipBtn));
    Shot("reward_equipment", menu);

    int money = level->Money();
    // The merge uses up both level-0 items for one of level 1, so three slots become two.
    menu->equipItems[0]->upgradeBtn->Click();
    game.Frames(5);
    ASSERT_EQ(menu->equipItems.size(), 2u);
    // Looks the item up anew on every call, because the slot list changes with each merge or sale
    // and a pointer kept from before may no longer belong to it. Returns null when no such item is
    // owned.
    auto shooter = [&]() -> UiEquipItem* {
        for (UiEquipItem* item : menu->equipItems)
            if (item->id == "ShootEquip") return item;
        return nullptr;
    };
    ASSERT_NE(shooter(), nullptr);
    EXPECT_EQ(shooter()->levelText->text, "Lv2");
    EXPECT_FALSE(shooter()->IsUpgradeShown());
    EXPECT_EQ(level->Money(), money) << "upgrades are free";

    menu->UpgradeEquip("ShootEquip", 1);  // alone at its level: refused
    game.Frames(5);
    EXPECT_EQ(menu->equipItems.size(), 2u);
    EXPECT_EQ(shooter()->level, 1);

    // If the discount applied to sales, one half would turn the refund of 16 into 8.
    level->Event_UpdateField(0.5f, "moneyDiscount");
    shooter()->btn->Click();
    EXPECT_EQ(shooter()->recoveryText->text, "回收:16");
    shooter()->recoveryBtn->Click();
    game.Frames(5);
    EXPECT_EQ(level->Money(), money + 16) << "a sale refunds the level's recovery in full, whatever the discount";
    EXPECT_EQ(menu->surplusMoneyText->text, "剩余分数：" + std::to_string(money + 16));
    ASSERT_EQ(menu->equipItems.size(), 1u);
    EXPECT_EQ(menu->equipItems[0]->id, "FreezeEquip");
}

// The values are the authored ones of the equipment record: the level's, then the next level's in brackets.
TEST_F(LevelMenus, AnEquipmentSlotShowsItsRecordAndTheLastLevelIsNeverRaised) {
    // The three items cover two situations: a level-0 item that still has a next level to
    // announce, and a pair at level 2, the last level of the record, which would be able to merge
    // at any lower level.
    StartRun();
    level->AddEquip("ShootRingEquip", 0);
    level->AddEquip("ShootRingEquip", 2);
    level->AddEquip("ShootRingEquip", 2);
    LevelRewardMenu* menu = WinLevel();
    ASSERT_EQ(menu->equipItems.size(), 3u);
    // The texts expected in one slot, and whether its mark for the last level is shown.
    struct Row {
        const char *level, *recovery, *cd, *range, *other;
        bool max;
    };
    const Row rows[] = {{"Lv1", "回收:10", "冷却:3.5 (3)", "范围:4.4 (5)", "弹仓容量:3 (5)", false},
                        {"Lv3", "回收:34", "冷却:2.5", "范围:5.6", "弹仓容量:8", true}};
    // Slot 2 holds the same item at the same level as slot 1, so two slots cover both rows.
    for (int i : {0, 1}) {
        UiEquipItem* slot = menu->equipItems[static_cast<size_t>(i)];
        const Row& row = rows[i];
        EXPECT_EQ(slot->levelText->text, row.level);
        EXPECT_EQ(slot->recoveryText->text, row.recovery);
        EXPECT_EQ(slot->cdText->text, row.cd);
        EXPECT_EQ(slot->rangeText->text, row.range);
        EXPECT_EQ(slot->otherText->text, row.other);
        EXPECT_EQ(slot->maxText->gameObject()->ActiveSelf(), row.max) << row.level;
        EXPECT_EQ(slot->equipImg->Picture(), "Assets/Art/Images/Equip/ShootRingEquip.png");
    }
    const auto* record = GameDatabase::Instance()->GetData<EquipConfigData>()->GetItem("ShootRingEquip");
    // The record's colours are indexed by the level counted from 0, so the slot labelled Lv3 takes
    // entry 2.
    EXPECT_EQ(menu->equipItems[1]->equipLineImg->color, record->levelColors[2]);
    EXPECT_FALSE(menu->equipItems[1]->IsUpgradeShown()) << "two slots at the last level: no upgrade button";
    menu->equipItems[1]->btn->Click();
    Shot("reward_equipment_max", menu);

    // The refusal is tried on the controller and then through the menu. The equipment is read back
    // afterwards to show that neither attempt used up an item.
    EXPECT_FALSE(level->UpgradeEquip("ShootRingEquip", 2)) << "the controller refuses it as well";
    menu->UpgradeEquip("ShootRingEquip", 2);
    game.Frames(5);
    std::vector<std::string> ids;
    std::vector<int> levels;
    // Fills two parallel lists: the level at a position belongs to the id at the same position.
    level->GetEquips(ids, levels);
    EXPECT_EQ(levels, (std::vector<int>{0, 2, 2})) << "nothing merged";
}

// A slot never shows or reaches a level the record does not describe, and an unknown id is no crash.
TEST_F(LevelMenus, ASlotBeyondItsRecordOrWithoutOneCannotRise) {
    // Level 7 lies beyond the record's last level, 2, and falls back to that level's values:
    // recovery 28 and no further rise. An unknown id has no values and a recovery of 0, and it
    // counts as being at its maximum, so it cannot rise either.
    struct Case {
        const char* id;
        int level;
        bool hasValues, canRise;
        int recovery;
    };
    for (const Case& c : {Case{"ShootEquip", 0, true, true, 8}, Case{"ShootEquip", 2, true, false, 28},
                          Case{"ShootEquip", 7, true, false, 28}, Case{"NoSuchEquip", 0, false, false, 0}}) {
        EquipSlotLook look = FindEquipSlotLook(c.id, c.level);
        EXPECT_EQ(look.values.has_value(), c.hasValues) << c.id << " " << c.level;
        EXPECT_EQ(look.isMax, !c.canRise) << c.id << " " << c.level;
        EXPECT_EQ(look.nextValues.has_value(), c.canRise) << c.id << " " << c.level;
        // EquipCanRise answers the same question as the look's isMax and nextValues, so the three
        // must agree for every case.
        EXPECT_EQ(EquipCanRise(c.id, c.level), c.canRise) << c.id << " " << c.level;
        EXPECT_EQ(look.recovery, c.recovery) << c.id << " " << c.level;
    }
}

// The remaining revives decide what a loss opens. The first loss shows the shop, with restart and
// revive in place of the start button. Once the revive is spent, the next loss goes straight to
// the result menu.
TEST_F(LevelMenus, ALossOffersTheShopWithRestartWhileRevivesRemainAndTheResultAfter) {
    StartRun();
    level->GameFail();
    game.Frames(60);
    LevelRewardMenu* menu = Menu<LevelRewardMenu>();
    ASSERT_TRUE(menu->IsShow()) << "a revive is left";
    EXPECT_EQ(menu->resultText->text, "通关失败");
    EXPECT_FALSE(Shown(menu->startBtn));
    EXPECT_TRUE(Shown(menu->resetBtn));
    EXPECT_TRUE(Shown(menu->reviveBtn));
    Shot("reward_lost", menu);
    menu->ToReviveLevel();
    game.Frames(2);
    // ReviveCount counts the revives used, not those left.
    EXPECT_EQ(level->Config()->ReviveCount(), 1);
    EXPECT_FALSE(level->IsLevelOver()) << "the lost level again";
    EXPECT_EQ(level->LevelNumber(), 1);

    level->GameFail();
    game.Frames(60);
    EXPECT_FALSE(menu->IsShow());
    auto* result = Menu<LevelGameOverMenu>();
    ASSERT_TRUE(result->IsShow()) << "no revive left";
    EXPECT_TRUE(result->IsReady());
    EXPECT_FALSE(result->successObj->ActiveSelf());
    EXPECT_TRUE(result->failObj->ActiveSelf());
    EXPECT_EQ(result->levelText->text, "1");
    Shot("result_lost", result);
    result->backBtn->Click();
    EXPECT_TRUE(Menu<HomeMenu>()->IsShow());
}

// "So close" is said only after a boss that lost life; a boss never hurt gets how to hurt it instead.
TEST_F(LevelMenus, ALostRunSaysSoCloseOnlyAfterABossThatLostLife) {
    // The note depends on the kind of level and on whether the boss lost life, so the cases cover
    // a normal level and both states of the boss.
    struct Case {
        const char* name;
        bool bossLevel, bossHurt;
        const char* note;
    };
    for (const Case& c : {Case{"a normal level", false, false, "这一关没守住，下次再接再厉"},
                          Case{"a boss never hurt", true, false, "首领还没掉血：把泳圈丢到浮出的首领或触手身上"},
                          Case{"a boss that lost life", true, true, "差一点点，下次再接再厉"}}) {
        SCOPED_TRACE(c.name);
        StartRun();
        if (c.bossLevel) {
            // Fifteen normal levels have the indexes 0 to 14. Moving to 14 and calling NextLevel
            // reaches the boss level without playing the levels before it.
            level->UpdateLevelTotal(15);
            level->Config()->UpdateField("levelIndex", 14);
            level->Config()->NextLevel();
            ASSERT_TRUE(level->IsBossLevel());
        }
        level->GameFail();
        game.Frames(60);
        // The first loss still offers a revive. Spending it makes the second loss final, and that
        // one opens the result menu with its note.
        Menu<LevelRewardMenu>()->ToReviveLevel();
        game.Frames(2);
        // Reports the boss at 284 of 300 life: a loss of 16 is already enough for the "so close"
        // note.
        if (c.bossHurt) level->UpdateBossHp(284, 284 / 300.0f, 0);
        level->GameFail();
        game.Frames(60);
        auto* result = Menu<LevelGameOverMenu>();
        ASSERT_TRUE(result->IsShow());
        ASSERT_NE(result->failNote, nullptr);
        EXPECT_EQ(result->failNote->text, c.note);
        // Closes the result and the fish menu, so the next case starts its run from a clear
        // screen.
        result->Hide();
        Menu<FishRewardMenu>()->Hide();
    }
}

// The first boss a player meets brings its card, once per data folder; it pauses the fight until read.
TEST_F(LevelMenus, TheFirstBossCardShowsOnceAndPausesTheFight) {
    StartRun();
    // Marks the card as unread whatever the data folder holds; with the mark set, ShowIfFirstBoss
    // would return false and show nothing.
    GameData::Instance()->isBossGuide = false;
    ASSERT_TRUE(BossCardMenu::ShowIfFirstBoss());
    auto* card = Menu<BossCardMenu>();
    EXPECT_TRUE(card->IsShow());
    EXPECT_FALSE(GameControl::Instance()->IsRun()) << "the card pauses the fight";
    ASSERT_NE(card->okBtn, nullptr);
    card->okBtn->Click();
    EXPECT_FALSE(card->IsShow());
    EXPECT_TRUE(GameControl::Instance()->IsRun());
    // The mark is set by the time the card has closed, and it keeps the next call from showing the
    // card again.
    EXPECT_TRUE(GameData::Instance()->IsBossGuide());
    EXPECT_FALSE(BossCardMenu::ShowIfFirstBoss()) << "read once, it does not come back";
}

// In a boss level the pond's top wall stands below the boss bar; in a normal level below the HUD band.
TEST_F(LevelMenus, ABossLevelsTopWallStandsBelowTheBossBar) {
    StartRun();
    ScreenBands bands = ScreenBands::Current();
    EXPECT_FLOAT_EQ(WallControl::Instance()->TopInset(), bands.PondTopInset());
    level->UpdateLevelTotal(15);
    level->Config()->UpdateField("levelIndex", 14);
    level->Config()->NextLevel();
    ASSERT_TRUE(level->IsBossLevel());
    // The wall is placed when a level is set up, so InitLevel has to run after the run has moved
    // on to the boss level.
    level->InitLevel();
    EXPECT_FLOAT_EQ(WallControl::Instance()->TopInset(), bands.PondTopInsetBelowBossBar());
    // If the two insets were equal, the checks above could not tell the boss level's wall from the
    // normal one.
    EXPECT_GT(bands.PondTopInsetBelowBossBar(), bands.PondTopInset());
}

// The fish shown depend on the opening: +15 when the won run's result first appears, and +5 when
// the same result is hidden and shown again.
TEST_F(LevelMenus, AWonRunShowsSuccessAndPaysItsFishOnce) {
    StartRun();
    level->UpdateLevelTotal(15);
    level->Config()->UpdateField("levelIndex", 14);
    level->Config()->NextLevel();  // the boss level
    ASSERT_TRUE(level->IsBossLevel());
    Log::StartCapture();
    level->GameWin();
    game.Frames(60);
    auto lines = Log::StopCapture();
    auto* result = Menu<LevelGameOverMenu>();
    ASSERT_TRUE(result->IsShow());
    EXPECT_TRUE(result->successObj->ActiveSelf());
    EXPECT_EQ(result->levelText->text, "Boss") << "the level reached";
    EXPECT_TRUE(level->IsGetFishReward());
    auto* fish = Menu<FishRewardMenu>();
    ASSERT_TRUE(fish->IsShow());
    EXPECT_EQ(fish->rewardText->text, "+15");
    // Hidden here so that the fish menu can be found open again further down only if the second
    // opening brought it back.
    fish->Hide();
    Shot("result_won", result);
    result->Hide();
    result->Show();
    game.Frames(60);
    ASSERT_TRUE(fish->IsShow());
    EXPECT_EQ(fish->rewardText->text, "+5");
}

// Indexes run from 0 to 4 and the text counts from 1. PrePage wraps from 0 to 4, five calls of
// NextPage come full circle to 4, and one more wraps to 0.
TEST_F(LevelMenus, TheHelpPagesWrapBothWays) {
    auto* guide = UiMgr::Instance()->ShowMenu<LevelGuideMenu>();
    ASSERT_EQ(guide->pageCount, 5);
    EXPECT_EQ(guide->pageText->text, "1/5");
    Shot("guide", guide);
    guide->PrePage();
    EXPECT_EQ(guide->currentIndex, 4);
    EXPECT_EQ(guide->pageText->text, "5/5");
    EXPECT_TRUE(guide->pageList[4]->ActiveSelf());
    EXPECT_FALSE(guide->pageList[0]->ActiveSelf());
    // The round starts at index 4, so picture guide_0 shows the last page, guide_1 the first and
    // guide_4 the fourth.
    for (int i = 0; i < 5; ++i) {
        Shot("guide_" + std::to_string(i), guide);
        guide->NextPage();
    }
    EXPECT_EQ(guide->currentIndex, 4);
    guide->NextPage();
    EXPECT_EQ(guide->currentIndex, 0);
    guide->Hide();
    guide->Show();
    EXPECT_EQ(guide->currentIndex, 0) << "every opening starts at the first page";
}

// The view has one row for each statistic of the record, in the record's order, and one sentence
// for each event the run owns, with the event's value written into it.
TEST_F(LevelMenus, TheStatisticsViewShowsEveryStatisticAndOwnedEvent) {
    StartRun();
    // Changed during the level, before the view is opened, so the view has to show the run's
    // present state: 0.25 appears as 25% and the event's 1.5 appears in its sentence.
    level->Event_UpdateField(0.25f, "moneyDiscount");
    level->Event_UpdateSkillEvent(1.5f, "SkillEvent_MergeDuck");
    LevelRewardMenu* reward = WinLevel();
    reward->configBtn->Click();
    game.Frames(40);
    auto* view = Menu<LevelConfigMenu>();
    ASSERT_TRUE(view->IsShow());
    const auto* data = GameDatabase::Instance()->GetData<LevelConfigData>();
    ASSERT_EQ(view->configs.size(), data->getLevelConfigs.size());
    // Finds a statistic by its field name in the record and reads the row at the same position.
    // This relies on both lists sharing one order. An unknown field gives a marker text that
    // matches no expected value.
    auto valueOf = [&](const std::string& field) {
        for (size_t k = 0; k < data->getLevelConfigs.size(); ++k)
            if (data->getLevelConfigs[k].fieldStr == field) return view->configs[k]->valueText->text;
        return std::string("(none)");
    };
    EXPECT_EQ(valueOf("moneyDiscount"), "[25%]");
    // The first preparation skill is active in this run and lifts the limit from 8 to 12.
    EXPECT_EQ(valueOf("hpLimit"), "[12]");
    EXPECT_EQ(valueOf("createRingTime"), "[1.2]");
    ASSERT_EQ(view->skillConfigs.size(), 1u);
    EXPECT_EQ(view->skillConfigs[0]->skillText->text, "每救起10只鸭子，最危险的鸭子多坚持1.5秒");
    EXPECT_EQ(view->configs[3]->valueText->color, view->ColorOf(3));
    EXPECT_EQ(view->ColorOf(99), view->colors.back()) << "rows beyond the colours take the last one";
    Shot("statistics", view);
}

// Where the settings are opened decides what they offer: the statistics button is there during a
// level, but not over the reward menu or at home. Going back from them leads home and also closes
// the menu they were opened from.
TEST_F(LevelMenus, ThePauseDuringALevelOpensTheStatisticsAndGoingHomeLeavesTheMenus) {
    StartRun();
    auto* settings = UiMgr::Instance()->ShowMenu<SettingsMenu>();
    ASSERT_TRUE(Shown(settings->levelConfigBtn)) << "during a level";
    Shot("settings_in_level", settings);
    settings->levelConfigBtn->Click();
    game.Frames(40);
    EXPECT_TRUE(Menu<LevelConfigMenu>()->IsShow());
    Menu<LevelConfigMenu>()->Hide();
    settings->Hide();

    LevelRewardMenu* reward = WinLevel();
    reward->OpenSetting();
    EXPECT_FALSE(Shown(settings->levelConfigBtn)) << "the reward menu has its own button";
    settings->Back();
    EXPECT_FALSE(reward->IsShow()) << "home from the reward menu";
    EXPECT_TRUE(Menu<HomeMenu>()->IsShow());
    UiMgr::Instance()->ShowMenu<SettingsMenu>();
    EXPECT_FALSE(Shown(settings->levelConfigBtn)) << "not from home";
    settings->Hide();

    // The preparation menu opens the settings too, and it has to close in the same way when the
    // player goes home.
    LevelInitMenu* init = OpenInitMenu();
    init->OpenSetting();
    settings->Back();
    EXPECT_FALSE(init->IsShow()) << "home from the preparation menu";
    EXPECT_TRUE(Menu<HomeMenu>()->IsShow());
}

TEST_F(LevelMenus, TheLevelListIsBuiltOnceWithTwentyFourRowsAndTheRulePanelNamesItsLevel) {
    auto* list = UiMgr::Instance()->ShowMenu<LevelMenu>();
    game.Frames(40);
    ASSERT_EQ(list->items.size(), 24u);
    EXPECT_EQ(list->items[0]->levelText->text, "1");
    EXPECT_EQ(list->items[23]->levelText->text, "24");
    Shot("level_list", list);
    // Opening the list a second time would leave 48 rows if it were filled on every opening.
    list->Hide();
    list->Show();
    game.Frames(5);
    EXPECT_EQ(list->items.size(), 24u) << "built once";
    list->BackHome();
    EXPECT_TRUE(Menu<HomeMenu>()->IsShow());

    auto* rule = UiMgr::Instance()->ShowMenu<LevelRuleMenu>();
    // SetTile takes an index counted from 0, so 2 gives the title of level 3.
    rule->SetTile(2);
    rule->SetRule("坚持60秒，别让小鸭子沉下去。");
    EXPECT_EQ(rule->titleText->text, "第 3 关");
    Shot("rule", rule);
    rule->startBtn->Click();
    EXPECT_FALSE(rule->IsShow());
}

// A tall phone (540 x 1170, 19.5:9): the canvas grows taller, the menus stay whole and centred.
struct TallLevelMenus : LevelMenus {
    TallLevelMenus() : LevelMenus(1170) {}
};

// Takes one run through preparation, reward and result at the tall size, with Shot checking the
// texts of each menu.
TEST_F(TallLevelMenus, EveryMenuFitsATallScreen) {
    Shot("tall_init", OpenInitMenu());
    Menu<LevelInitMenu>()->EnterLevel();
    game.Frames(2);
    // Gives the reward menu an occupied equipment slot, so its texts are measured too.
    level->AddEquip("ShootEquip", 0);
    Shot("tall_reward", WinLevel());
    level->GameFail();
    game.Frames(60);
    // Spends the revive on the controller directly, so the next loss opens the result menu. The
    // reward menu is then hidden by hand because its own revive path is not used here.
    level->GameRevive();
    Menu<LevelRewardMenu>()->Hide();
    level->GameFail();
    game.Frames(60);
    Shot("tall_result", Menu<LevelGameOverMenu>());
}

}  // namespace
}  // namespace fm
