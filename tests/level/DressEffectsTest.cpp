// The dresses in play: looks in every mode, effects only in the level mode, and every authored dress
// level doing what its shop description says.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "LevelControlFixture.h"
#include "data/GameDatabase.h"
#include "game/bodies/DuckDress.h"
#include "game/control/MergeRules.h"
#include "game/bodies/RingDress.h"
#include "game/dress/DressData.h"
#include "game/dress/DressEffectLinks.h"
#include "meta/ShopData.h"

namespace fm::test {
namespace {

// Buys the dress if it is not yet owned, then upgrades it straight to `level` and selects it.
// Levels count from 0, matching the index into the record's configs. The tests call this before
// making the body that should wear the dress.
void Wear(const std::string& id, int level, bool duck) {
    GameData* data = GameData::Instance();
    int owned = 0;
    if (!data->GetDressState(id, owned)) data->BuyDress(id);
    data->UpgradeDress(id, level);
    if (duck) data->SelectDuckDress(id);
    else data->SelectRingDress(id);
}

// `id` must belong to the list that `duck` picks, and `at` throws for a level the shop does not
// list. The result refers into the shop's own record, so nothing is copied.
const ShopDressConfig& ShopLevel(const std::string& id, int level, bool duck) {
    const auto* shop = GameDatabase::Instance()->GetData<ShopData>();
    const ShopDressData* item = duck ? shop->GetDuckItem(id) : shop->GetRingItem(id);
    return item->dressConfigs.at(static_cast<size_t>(level));
}

// The number as the descriptions write it: 0.5, 1, 1.5.
std::string Shown(float v) { return fmt::format("{}", v); }

using DressInPlay = LevelControlTest;

TEST(DressRules, ChanceAndEveryNth) {
    auto passes = [](float p) {
        int n = 0;
        for (int r = 0; r < 100; ++r) n += DressChancePasses(p, r) ? 1 : 0;
        return n;
    };
    // The chance is cut to a whole number and a roll equal to it still passes, so 30 passes for
    // rolls 0 to 30, which is 31 of 100.
    EXPECT_EQ(passes(30), 31);
    EXPECT_EQ(passes(29.9f), 30);  // truncated toward zero
    EXPECT_EQ(passes(99), 100);
    EXPECT_EQ(passes(150), 100);
    EXPECT_EQ(passes(-1), 0);
    struct Case { float n; int count; bool passes; };
    // 3.9 counts as 3, so it passes at 3. -1 passes at 7, since it divides any whole number, and 0
    // fails for a count of 0 and of 5 alike.
    for (const Case& c : {Case{3, 3, true}, Case{3, 4, false}, Case{3, 6, true}, Case{3, 9, true}, Case{3.9f, 3, true},
                          Case{-1, 7, true}, Case{0, 0, false}, Case{0, 5, false}}) {
        SCOPED_TRACE(fmt::format("every {} at {}", c.n, c.count));
        EXPECT_EQ(DressEveryNth(c.n, c.count), c.passes);
    }
}

TEST_F(DressInPlay, InEndlessADressIsALookOnly) {
    Wear("ringDressLotus", 0, false);
    Wear("duckDressSailor", 2, true);
    StartEndless();
    auto* duck = Make<DuckBall>("Duck_3-1", {-2, 0});
    auto* ring = Make<RingBall>("Ring_2", {2, 0});
    ASSERT_TRUE(duck && ring);
    EXPECT_TRUE(ring->gameObject()->GetBehaviour<RingDress>()->IsShow());
    EXPECT_TRUE(duck->gameObject()->GetBehaviour<DuckDress>()->dressObj->ActiveSelf());
    EXPECT_FALSE(MergeRules::IsAllowed(ring, duck));  // no fission outside the level mode
    EXPECT_NEAR(duck->CurrentLife(), duck->LifeTime, 0.1f);  // a frame of it has run
    EXPECT_EQ(duck->gameObject()->GetBehaviour<DuckDress>()->DuckSurplusLife(), 0);
}

TEST_F(DressInPlay, FissionInTheLevelModeLeavesTheDifferenceAndScoresTheRing) {
    Wear("ringDressLotus", 0, false);
    StartLevel();
    struct Case { const char* ring; const char* duck; int left; };
    // What is left is the duck's level less the ring's: a level 2 ring on a level 4 duck leaves 2,
    // a level 1 ring leaves 3, and on a level 2 duck it leaves 1. The score rises by the ring's
    // level, not the duck's.
    for (const Case& c : {Case{"Ring_2", "Duck_4-1", 2}, Case{"Ring_1", "Duck_4-2", 3}, Case{"Ring_1", "Duck_2-1", 1}}) {
        SCOPED_TRACE(std::string(c.ring) + " on " + c.duck);
        auto* duck = Make<DuckBall>(c.duck, {0, 0});
        auto* ring = Make<RingBall>(c.ring, {2, 0});
        ASSERT_TRUE(duck && ring);
        int before = game->Score();
        ASSERT_TRUE(MergeRules::IsAllowed(ring, duck));
        MergeRules::Release(ring, duck);
        Frames(10);
        EXPECT_EQ(game->Score() - before, ring->Level());
        int ducksOfLevel = 0;
        for (DuckBall* d : registry->DuckBalls()) ducksOfLevel += d->Level() == c.left && d->id != c.duck ? 1 : 0;
        EXPECT_EQ(ducksOfLevel, 1);
        // Walks over a copy because Remove takes the duck out of the registry's list, which would
        // upset a loop over the list itself.
        for (DuckBall* d : std::vector<DuckBall*>(registry->DuckBalls().begin(), registry->DuckBalls().end())) d->Remove();
    }
}

TEST_F(DressInPlay, ARingOfLevelZeroNeverShowsItsDress) {
    Wear("ringDressShell", 1, false);
    StartLevel();
    auto* ring = Make<RingBall>("Ring_1", {2, 0});
    ASSERT_NE(ring, nullptr);
    auto* dress = ring->gameObject()->GetBehaviour<RingDress>();
    dress->SetDress("ringDressShell", 0);
    EXPECT_FALSE(dress->IsShow());
    EXPECT_TRUE(dress->ringImg->ActiveSelf());
    dress->SetDress("ringDressShell", 1);
    EXPECT_TRUE(dress->IsShow());
    EXPECT_FALSE(dress->ringImg->ActiveSelf());
}

TEST_F(DressInPlay, FreezeEveryThirdRescueSlowsThePondOnTheThirdSixthAndNinth) {
    Wear("ringDressIce", 0, false);
    StartLevel();
    std::vector<int> slowed;
    for (int k = 1; k <= 9; ++k) {
        auto* duck = Make<DuckBall>("Duck_1-1", {0, 0});
        auto* ring = Make<RingBall>("Ring_1", {2, 0});
        auto* dress = ring->gameObject()->GetBehaviour<RingDress>();
        // The event is written over the dress after the ring is made, so the test rests on known
        // numbers, every third rescue and 2 s, and not on the record. Each pass makes a new ring,
        // so it has to be set again.
        dress->eventName = "Event_Freeze";
        dress->eventArgs = {3, 2};
        float before = game->resetTime;
        MergeRules::Release(ring, duck);
        // The event runs inside Release, so resetTime has already grown here if it fired. The
        // rescues are counted by the level, not the ring, which is why nine separate rings still
        // give 3, 6 and 9.
        if (game->resetTime > before) slowed.push_back(k);
        Frames(2);
    }
    EXPECT_EQ(slowed, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(level->RingMergeDuckCount(), 9);
}

// Every level of every authored duck dress, applied in the level mode, against its description.
TEST_F(DressInPlay, EveryDuckDressLevelDoesWhatItsDescriptionSays) {
    const auto* records = GameDatabase::Instance()->GetData<DuckDressData>();
    ASSERT_NE(records, nullptr);
    // Without a lower bound, an empty record would let the loops below pass with nothing checked.
    ASSERT_GE(records->dresses.size(), 4u);
    StartLevel();
    for (const DressType& dress : records->dresses)
        for (size_t lv = 0; lv < dress.configs.size(); ++lv) {
            const DressConfig& e = dress.configs[lv];
            const std::string desc = ShopLevel(dress.id, static_cast<int>(lv), true).desc;
            SCOPED_TRACE(dress.id + " level " + std::to_string(lv) + ": " + desc);
            Wear(dress.id, static_cast<int>(lv), true);
            auto* duck = Make<DuckBall>("Duck_2-1", {0, 0});
            ASSERT_NE(duck, nullptr);
            auto* dd = duck->gameObject()->GetBehaviour<DuckDress>();
            if (e.eventName == "Event_AddLifeTime") {
                EXPECT_EQ(dd->DuckSurplusLife(), static_cast<int>(e.eventArgs[0]));
                EXPECT_FLOAT_EQ(duck->CurrentLife(), duck->LifeTime + level->DuckLifeBonus(static_cast<int>(e.eventArgs[0])));
                // DuckLifeBonus(0) is the bonus without any dress time, so the difference leaves
                // the dress's seconds alone, whatever else adds to the bonus.
                EXPECT_FLOAT_EQ(level->DuckLifeBonus(static_cast<int>(e.eventArgs[0])) - level->DuckLifeBonus(0), e.eventArgs[0]);
                EXPECT_NE(desc.find(Shown(e.eventArgs[0]) + "秒"), std::string::npos);
            } else if (e.eventName == "Event_AddComboTime") {
                EXPECT_FLOAT_EQ(duck->GetAddComboWaitTime(), e.eventArgs[0]);
                EXPECT_NE(desc.find(Shown(e.eventArgs[0]) + "秒"), std::string::npos);
            } else if (e.eventName == "Event_AddScore") {
                // A roll equal to the stored chance passes, so a stored 29 is a real 30% and must
                // be written that way in the shop text.
                EXPECT_NE(desc.find(fmt::format("{}%", static_cast<int>(e.eventArgs[0]) + 1)), std::string::npos);
                EXPECT_NE(desc.find(fmt::format("{}分", static_cast<int>(e.eventArgs[1]))), std::string::npos);
                int before = game->Score();
                dd->ExecuteEvent(e.eventName, {100, e.eventArgs[1]});  // the chance forced to pass
                EXPECT_EQ(game->Score() - before, static_cast<int>(e.eventArgs[1]));
                before = game->Score();
                dd->ExecuteEvent(e.eventName, {-1, e.eventArgs[1]});  // and to fail
                EXPECT_EQ(game->Score(), before);
            } else if (e.eventName == "Event_Freeze") {
                EXPECT_NE(desc.find(fmt::format("{}%", static_cast<int>(e.eventArgs[0]) + 1)), std::string::npos);
                EXPECT_NE(desc.find(Shown(e.eventArgs[1]) + "秒"), std::string::npos);
                float before = game->resetTime;
                // A chance of 100 is above the highest roll of 99, so the freeze is certain. Its
                // length is read as a difference because an earlier dress level may have left
                // resetTime above 0.
                dd->ExecuteEvent(e.eventName, {100, e.eventArgs[1]});
                EXPECT_TRUE(game->IsTimeScale());
                EXPECT_FLOAT_EQ(game->resetTime - before, e.eventArgs[1]);
            } else {
                ADD_FAILURE() << "no check for " << e.eventName;
            }
            duck->Remove();
            Frames(2);
        }
}

// Every level of every authored ring dress, rescue by rescue in the level mode, against its description.
TEST_F(DressInPlay, EveryRingDressLevelDoesWhatItsDescriptionSays) {
    const auto* records = GameDatabase::Instance()->GetData<RingDressData>();
    ASSERT_NE(records, nullptr);
    ASSERT_GE(records->dresses.size(), 4u);
    StartLevel();
    for (const DressType& dress : records->dresses)
        for (size_t lv = 0; lv < dress.configs.size(); ++lv) {
            const DressConfig& e = dress.configs[lv];
            const std::string desc = ShopLevel(dress.id, static_cast<int>(lv), false).desc;
            SCOPED_TRACE(dress.id + " level " + std::to_string(lv) + ": " + desc);
            Wear(dress.id, static_cast<int>(lv), false);
            // The count lives in the level and would carry over from the dress level before. From
            // 0, rescue k is the k-th of this pass and the effect is due at k == every.
            level->ringMergeDuckCount = 0;
            game->resetTime = 0;
            if (e.eventName == "Event_FissionDuck" || e.eventName == "Event_Fission_MergeTentacle" ||
                e.eventName == "Event_Fission_MergeTentacle_MergeBomb") {
                auto* ring = Make<RingBall>("Ring_1", {2, 0});
                auto* plain = Make<DuckBall>("Duck_3-1", {-2, 0});
                auto* caught = Make<DuckBall>("Duck_3-2", {0, 2});
                // A duck held by a tentacle tells the fission events apart: Event_FissionDuck must
                // refuse it, and the two longer ones must take it.
                caught->InitTentacle(true);
                bool tentacle = e.eventName != "Event_FissionDuck";
                EXPECT_TRUE(MergeRules::IsAllowed(ring, plain));
                EXPECT_EQ(MergeRules::IsAllowed(ring, caught), tentacle);
                EXPECT_EQ(ring->IsMergeBombWithNotSafe(), e.eventName == "Event_Fission_MergeTentacle_MergeBomb");
                EXPECT_NE(desc.find("小泳圈也能救大鸭子"), std::string::npos);
                // Compared both ways, so the text must speak of tentacles when the effect covers
                // them and be silent when it does not. The bomb line does the same.
                EXPECT_EQ(desc.find("触手") != std::string::npos || desc.find("缠住") != std::string::npos, tentacle);
                EXPECT_EQ(desc.find("炸弹") != std::string::npos, ring->IsMergeBombWithNotSafe());
                ring->Remove();
                plain->Remove();
                caught->Remove();
                Frames(2);
                // The fission events are not tied to a number of rescues, so they leave before
                // eventArgs[0] is read as one.
                continue;
            }
            // The first argument is how many rescues it takes, the second is the amount or the
            // seconds, and armor has a third, its cap.
            const int every = static_cast<int>(e.eventArgs[0]);
            EXPECT_NE(desc.find(fmt::format("每用泳圈救起{}只小鸭", every)), std::string::npos);
            if (e.eventName == "Event_AddArmor") {
                EXPECT_NE(desc.find(fmt::format("护甲+{}", static_cast<int>(e.eventArgs[1]))), std::string::npos);
                EXPECT_NE(desc.find(fmt::format("护甲到{}为止", static_cast<int>(e.eventArgs[2]))), std::string::npos);
                SetLife(Stats().Hp(), 0);
            }
            // Taken before the rescue rings exist. Each of those is used up by its own merge, so
            // the later count differs only by the rings the dress added.
            int ringsBefore = static_cast<int>(registry->RingBalls().size());
            for (int k = 1; k <= every; ++k) {
                auto* duck = Make<DuckBall>("Duck_1-1", {0, 0});
                auto* ring = Make<RingBall>("Ring_1", {2, 0});
                int armorBefore = Stats().Armor();
                float slowBefore = game->resetTime;
                MergeRules::Release(ring, duck);
                Frames(30);
                bool fires = k == every;
                if (e.eventName == "Event_AddArmor") {
                    EXPECT_EQ(Stats().Armor() - armorBefore, fires ? static_cast<int>(e.eventArgs[1]) : 0) << "rescue " << k;
                } else if (e.eventName == "Event_Freeze") {
                    EXPECT_EQ(game->resetTime > slowBefore, fires) << "rescue " << k;
                    EXPECT_NE(desc.find("慢放" + Shown(e.eventArgs[1]) + "秒"), std::string::npos);
                } else if (e.eventName == "Event_AddRing") {
                    int added = static_cast<int>(registry->RingBalls().size()) - ringsBefore;
                    EXPECT_EQ(added, fires ? static_cast<int>(e.eventArgs[1]) : 0) << "rescue " << k;
                    EXPECT_NE(desc.find(fmt::format("多漂来{}个1级泳圈", static_cast<int>(e.eventArgs[1]))), std::string::npos);
                } else {
                    ADD_FAILURE() << "no check for " << e.eventName;
                }
            }
            if (e.eventName == "Event_AddArmor") {
                // At the cap no more armor comes.
                SetLife(Stats().Hp(), static_cast<int>(e.eventArgs[2]));
                // One short of the due count makes the next rescue the one that pays out.
                // Otherwise the armor could stay at the cap simply because nothing was due, and
                // the check would prove nothing.
                level->ringMergeDuckCount = every - 1;
                auto* duck = Make<DuckBall>("Duck_1-1", {0, 0});
                auto* ring = Make<RingBall>("Ring_1", {2, 0});
                MergeRules::Release(ring, duck);
                EXPECT_EQ(Stats().Armor(), static_cast<int>(e.eventArgs[2]));
            }
            // Clears the rings the dress added, again over a copy, so they do not pile up from one
            // dress level to the next.
            for (RingBall* r : std::vector<RingBall*>(registry->RingBalls().begin(), registry->RingBalls().end())) r->Remove();
            Frames(2);
        }
}

}  // namespace
}  // namespace fm::test
