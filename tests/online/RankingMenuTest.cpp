// The leaderboard menu: rows from the cache with portraits downloaded from a loopback server (a good one
// shown, a huge one refused, one that is not a picture and a slow one abandoned, each leaving the
// placeholder), the portrait cache in memory and on disk, one refresh per interval, the rows kept when a
// refresh fails, and the rank colours and name cut. The menu is written as floatmere_online_ranking.png.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "../http/HttpTestKit.h"
#include "../http/LoopbackServer.h"
#include "OnlineFixture.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/Presentation.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "services/OnlineControl.h"
#include "services/PortraitCache.h"
#include "services/RankingMenu.h"
#include "services/UiRankingItem.h"
#include "screens/HomeMenu.h"
#include "ui/LoadingMenu.h"

namespace fm {
namespace {

// Opens the ranking menu from the home screen, waits until its list is ready and compares rows and
// texts with the board given to the local platform. Rows come from the cache in GameData, which is
// refilled from the platform once it is old enough; tests age it by writing
// lastUpdateRankingTimeStamp and count refreshes by the recorded queries. Portraits arrive
// separately over HTTP from a server in this process, so waiting for them takes real time, not
// just frames. This path is the picture a row shows until its portrait has loaded, and keeps if
// loading fails.
constexpr const char* kPlaceholder = "Assets/Art/online/portrait_placeholder.svg";

struct PortraitServer {
    test::LoopbackServer server;
    // Atomic because the server's handlers run on its own threads while the test reads the count.
    std::atomic<int> goodRequests{0};

    // All routes are registered before Start. The handlers copy the picture, since the local
    // string ends with the constructor, and two of them hold this, so the object must stay where
    // it was built.
    PortraitServer() {
        std::string png = test::PngBytes(120, 120);
        server.Routes().Get("/p/good.png", [this, png](const httplib::Request&, httplib::Response& res) {
            ++goodRequests;
            res.set_content(png, "image/png");
        });
        server.Routes().Get("/p/huge.png", [](const httplib::Request&, httplib::Response& res) {
            // 1.5 MiB of filler: the size alone must get it refused.
            res.set_content(std::string(1536 * 1024, 'x'), "image/png");
        });
        server.Routes().Get("/p/page.png", [](const httplib::Request&, httplib::Response& res) {
            // The content type claims a picture but the body is HTML, so the body itself has to be
            // checked.
            res.set_content("<html>not a picture</html>", "image/png");
        });
        server.Routes().Get("/p/slow.png", [this, png](const httplib::Request&, httplib::Response& res) {
            // Sleeps beyond the five-second picture timeout, so the client gives up before the
            // good picture is sent.
            server.Nap(8000);
            res.set_content(png, "image/png");
        });
        server.Start();
    }
    std::string Url(const char* name) { return server.Url(std::string("/p/") + name); }
};

// Returns right after the click; follow it with ListReady before looking at rows.
void OpenFromHome(test::OnlineGame& game) {
    game.Menu<HomeMenu>()->rankingBtn->Click();
}

// Gives up after five seconds and returns false. Ready means the rows are in place; their
// portraits may still be loading.
bool ListReady(test::OnlineGame& game) {
    return game.PumpUntil([&game] { return game.Menu<RankingMenu>()->IsListReady(); }, 5);
}

// Compares with the text shown, so a long name must be given in its cut form. Returns null if no
// row matches.
UiRankingItem* RowNamed(RankingMenu* menu, const std::string& name) {
    for (UiRankingItem* row : menu->uiRankingItems.Live())
        if (row->username && row->username->text == name) return row;
    return nullptr;
}

TEST(RankingMenu, RowsShowRankNameScoreAndPortraitsAndABadPortraitKeepsThePlaceholder) {
    PortraitServer portraits;
    test::TempDir dir;
    test::OnlineSetup setup;
    setup.draw = true;
    setup.dataDir = dir.Path();
    setup.platform.rivals = {{"r1", "阿黄", portraits.Url("good.png"), 2400},
                             {"r2", "大胃王胖虎", portraits.Url("huge.png"), 1800},
                             {"r3", "豆豆", portraits.Url("page.png"), 1500},
                             {"r4", "慢吞吞的小米粒儿呀", portraits.Url("slow.png"), 900}};
    test::OnlineGame game(std::move(setup));
    // Placed on the board before the menu opens. 1200 falls between 1500 and 900, giving rank 4
    // and a fifth row.
    game.platform->UpdateStatistics({{"FloatmereRanking", 1200}}, false, nullptr);
    GameData::Instance()->maxScore = 1200;

    Log::StartCapture();
    OpenFromHome(game);
    auto* menu = game.Menu<RankingMenu>();
    EXPECT_TRUE(menu->IsShow());
    EXPECT_FALSE(game.Menu<HomeMenu>()->IsShow());
    ASSERT_TRUE(ListReady(game));
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
    ASSERT_EQ(menu->uiRankingItems.Size(), 5u);
    EXPECT_EQ(menu->currentRankingText->text, "4");
    EXPECT_EQ(menu->currentMaxScoreText->text, "1200");
    // The line below the list is only for empty, old or failed boards, so it stays hidden after a
    // good read.
    EXPECT_FALSE(menu->tipText->Object().ActiveSelf());

    UiRankingItem* good = RowNamed(menu, "阿黄");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->rankingText->text, "1");
    EXPECT_EQ(good->scoreText->text, "2400");
    ASSERT_NE(RowNamed(menu, "慢吞吞的小米粒..."), nullptr) << "a long name is cut";
    // A loaded portrait is recognised by its key, which begins with this prefix instead of being
    // the placeholder's path.
    ASSERT_TRUE(game.PumpUntil([good] { return good->headImg->Picture().rfind("Runtime/Portraits/", 0) == 0; }, 3));
    // The huge one is refused and the page is no picture at once; the slow one is abandoned at the
    // picture timeout (5 s). All keep the placeholder.
    game.PumpUntil([] {
        // Waits for the slow portrait's log line, as it is the last of the three to fail. The
        // eight seconds allowed cover the five-second timeout; if the line never comes, the checks
        // below fail.
        for (const auto& line : Log::Captured())
            if (line.find("slow.png") != std::string::npos) return true;
        return false;
    }, 8);
    auto lines = Log::StopCapture();
    // The name and the reason must be in the same line, or one portrait's failure could pass for
    // another's.
    auto logged = [&lines](const char* name, const char* kind) {
        for (const auto& line : lines)
            if (line.find(name) != std::string::npos && line.find(kind) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("huge.png", "too large"));
    EXPECT_TRUE(logged("page.png", "bad body"));
    EXPECT_TRUE(logged("slow.png", "timeout"));
    for (const char* name : {"大胃王胖虎", "豆豆", "慢吞吞的小米粒..."}) EXPECT_EQ(RowNamed(menu, name)->headImg->Picture(), kPlaceholder) << name;
    test::RunFrames(game.app(), 2);
    SaveScreenshot(game.app(), std::filesystem::temp_directory_path() / "floatmere_online_ranking.png");

    menu->closeBtn->Click();
    EXPECT_FALSE(menu->IsShow());
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
}

TEST(RankingMenu, PortraitsComeFromMemoryInARunAndFromTheDataFolderInTheNext) {
    test::TempDir dir;
    // Held by pointer so that the server can be shut down in the middle of the test.
    auto portraits = std::make_unique<PortraitServer>();
    std::string url = portraits->Url("good.png");
    test::OnlineSetup setup;
    setup.dataDir = dir.Path();
    test::OnlineGame game(std::move(setup));
    auto fetch = [&game, &url] {
        // Two levels of optional: the outer is empty until the callback has run, the inner is
        // empty if the fetch failed. It is shared because the callback may still come after the
        // wait has ended.
        auto key = std::make_shared<std::optional<std::optional<std::string>>>();
        PortraitCache::Instance()->Fetch(url, [key](std::optional<std::string> k) { *key = k; });
        game.PumpUntil([key] { return key->has_value(); }, 6);
        // No answer in time counts as a failed fetch.
        return key->value_or(std::nullopt);
    };
    ASSERT_TRUE(fetch().has_value());
    ASSERT_TRUE(fetch().has_value());
    // Two fetches, one request: the second was answered without the server.
    EXPECT_EQ(portraits->goodRequests.load(), 1);
    EXPECT_TRUE(std::filesystem::exists(PortraitCache::Instance()->Folder()));
    portraits.reset();  // the server is gone; a new run finds the picture on disk
    // Stands in for a restart. Without it the picture would come from memory and the disk would
    // not be tested.
    PortraitCache::Instance()->ForgetMemory();
    EXPECT_TRUE(fetch().has_value());
}

TEST(RankingMenu, ADamagedPortraitOnDiskIsDownloadedAgain) {
    test::TempDir dir;
    PortraitServer portraits;
    std::string url = portraits.Url("good.png");
    test::OnlineSetup setup;
    setup.dataDir = dir.Path();
    test::OnlineGame game(std::move(setup));
    auto fetch = [&game, &url] {
        auto key = std::make_shared<std::optional<std::optional<std::string>>>();
        PortraitCache::Instance()->Fetch(url, [key](std::optional<std::string> k) { *key = k; });
        game.PumpUntil([key] { return key->has_value(); }, 6);
        return key->value_or(std::nullopt);
    };
    ASSERT_TRUE(fetch().has_value());
    // Overwrites every file in the folder, so the test need not know how the cache names them.
    for (auto& file : std::filesystem::directory_iterator(PortraitCache::Instance()->Folder()))
        std::ofstream(file.path(), std::ios::trunc) << "not a picture any more";
    // The damaged file is only read once the good copy in memory is gone.
    PortraitCache::Instance()->ForgetMemory();
    EXPECT_TRUE(fetch().has_value());
    // One request for the first download and one to replace the damaged file.
    EXPECT_EQ(portraits.goodRequests.load(), 2);
}

TEST(RankingMenu, TheBoardIsFetchedAtMostOncePerRefreshInterval) {
    test::OnlineSetup setup;
    setup.platform.rivals = {{"r1", "阿黄", "", 300}};
    test::OnlineGame game(std::move(setup));
    auto* menu = game.Menu<RankingMenu>();
    auto reads = [&game] { return game.platform->queries.size(); };
    // Counted from here, so reads made during the start do not matter.
    size_t before = reads();
    OpenFromHome(game);
    ASSERT_TRUE(ListReady(game));
    EXPECT_EQ(reads(), before + 1);
    menu->Hide();
    OpenFromHome(game);
    ASSERT_TRUE(ListReady(game));
    EXPECT_EQ(reads(), before + 1) << "within the interval the cache is shown";
    int interval = 300;  // updateRankingTimeSeconds of the configuration
    menu->Hide();
    // Moves the last read back by exactly 300 seconds. The age must exceed the interval, so 300
    // still shows the cache and the 301 set below causes a new read.
    GameData::Instance()->lastUpdateRankingTimeStamp = GameData::GetTimestampToSeconds() - interval;
    OpenFromHome(game);
    ASSERT_TRUE(ListReady(game));
    EXPECT_EQ(reads(), before + 1) << "exactly the interval is not past it";
    menu->Hide();
    GameData::Instance()->lastUpdateRankingTimeStamp = GameData::GetTimestampToSeconds() - interval - 1;
    OpenFromHome(game);
    ASSERT_TRUE(ListReady(game));
    EXPECT_EQ(reads(), before + 2);
}

TEST(RankingMenu, AFailedRefreshShowsTheCachedRowsWithALineThatTheyMayBeOld) {
    test::OnlineSetup setup;
    setup.platform.rivals = {{"r1", "阿黄", "", 300}, {"r2", "豆豆", "", 200}};
    test::OnlineGame game(std::move(setup));
    auto* menu = game.Menu<RankingMenu>();
    OpenFromHome(game);
    ASSERT_TRUE(ListReady(game));
    menu->Hide();
    // Set only after a good read, so there are cached rows to fall back on.
    game.platform->Settings().failures[LocalPlatformSettings::kLeaderboard] = {-1, "网络异常"};
    // Makes the cache old. Otherwise the second opening would fall within the interval, read
    // nothing and never meet the failure.
    GameData::Instance()->lastUpdateRankingTimeStamp = 0;
    OpenFromHome(game);
    ASSERT_TRUE(ListReady(game));
    EXPECT_EQ(menu->uiRankingItems.Size(), 2u);
    EXPECT_TRUE(menu->tipText->Object().ActiveSelf());
    EXPECT_EQ(menu->tipText->text, "网络不给力，排行榜可能不是最新的");
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
}

// A row is a pool loan: one given back behind the menu's back and lent to another list is no longer the
// menu's, so clearing the list leaves it where it now belongs.
TEST(RankingMenu, ARowGivenBackElsewhereAndLentAgainIsNotTheMenusToGiveBack) {
    test::OnlineSetup setup;
    setup.platform.rivals = {{"r1", "阿黄", "", 300}, {"r2", "豆豆", "", 200}};
    test::OnlineGame game(std::move(setup));
    auto* menu = game.Menu<RankingMenu>();
    OpenFromHome(game);
    ASSERT_TRUE(ListReady(game));
    ASSERT_EQ(menu->uiRankingItems.Size(), 2u);
    // Taken before the push, because the row leaves Live() once it is given back.
    GameObject* row = &menu->uiRankingItems.Live()[0]->Object();
    ObjectPool::Instance()->push(row);
    EXPECT_EQ(menu->uiRankingItems.Size(), 1u) << "given back, it leaves the menu's list";

    GameObject* otherList = game.app().GetScene().CreateObject("OtherList");
    GameObject* lent = nullptr;
    // The coroutine takes the parent and the result as parameters, since captures would end with
    // the temporary lambda. The result is a reference to a local of the test, which must still
    // exist when the task finishes.
    game.app().GetScheduler().Spawn([](GameObject* parent, GameObject*& out) -> Task<void> {
        out = co_await ObjectPool::Instance()->Pop(RankingMenu::kItemTemplate, parent);
    }(otherList, lent));
    game.game->Frames(1);
    // The same object must come back, or the rest proves nothing: the menu has to tell its own
    // loan from a later one of the same row.
    ASSERT_EQ(lent, row) << "the pool lends the idle row first";
    EXPECT_EQ(menu->uiRankingItems.Size(), 1u) << "lent again, it is still not the menu's";

    // Clearing gives back the one row still on loan to the menu; the other must stay active under
    // its new parent.
    menu->Clear();
    EXPECT_TRUE(lent->ActiveSelf()) << "the other list keeps its row";
    EXPECT_EQ(lent->Parent(), otherList);
    EXPECT_TRUE(menu->uiRankingItems.Empty());
}

TEST(RankingMenu, WithNothingCachedAFailedRefreshSaysTheBoardCannotBeHad) {
    test::OnlineSetup setup;
    // Fails from the start, so no read can have filled the cache before the menu opens.
    setup.platform.failures[LocalPlatformSettings::kLeaderboard] = {-1, "网络异常"};
    test::OnlineGame game(std::move(setup));
    auto* menu = game.Menu<RankingMenu>();
    OpenFromHome(game);
    ASSERT_TRUE(ListReady(game));
    EXPECT_TRUE(menu->uiRankingItems.Empty());
    EXPECT_EQ(menu->tipText->text, "暂时无法获取排行榜，请稍后再试");
    // With no board to look at, the own rank falls back to the unranked text.
    EXPECT_EQ(menu->currentRankingText->text, "100+");
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
}

TEST(RankingMenu, AnEmptyBoardShowsOnlyTheOwnRankAndInvitesToPlay) {
    // The default setup has no rivals, so the read succeeds with no rows. That must give a
    // different line from a failed read.
    test::OnlineGame game(test::OnlineSetup{});
    auto* menu = game.Menu<RankingMenu>();
    OpenFromHome(game);
    ASSERT_TRUE(ListReady(game));
    EXPECT_TRUE(menu->uiRankingItems.Empty());
    EXPECT_EQ(menu->tipText->text, "还没有人上榜，快去无尽模式挑战吧！");
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
}

TEST(RankingMenu, RankColoursAndTheUnrankedOwnRank) {
    test::OnlineGame game(test::OnlineSetup{});
    auto* menu = game.Menu<RankingMenu>();
    std::vector<Color> layoutColours = menu->rankingTextColors;
    ASSERT_EQ(layoutColours.size(), 4u);
    // Rank 0 means unranked and takes a colour of its own, outside the list of rank colours.
    menu->SetCurrentRanking(0);
    EXPECT_EQ(menu->currentRankingText->text, "100+");
    EXPECT_EQ(menu->currentRankingText->color, menu->failRankingTextColor);
    menu->SetCurrentRanking(3);
    EXPECT_EQ(menu->currentRankingText->text, "3");
    // Ranks start at 1 and colours at 0, so rank 3 uses index 2.
    EXPECT_EQ(menu->currentRankingText->color, layoutColours[2]);
    // Five clearly different colours, one more than the layout has, show that the lookup follows
    // the length of the list.
    menu->rankingTextColors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 0, 1}, Color{0, 1, 1, 1}};
    struct Case {
        int rank;
        size_t colour;
    };
    // Ranks 1 to 4 map to indices 0 to 3. Rank 5 takes index 4, the last, and so do rank 30 beyond
    // the list and rank 0 for unranked.
    for (Case c : {Case{1, 0}, Case{4, 3}, Case{5, 4}, Case{30, 4}, Case{0, 4}})
        EXPECT_EQ(menu->GetRankingTextColor(c.rank), menu->rankingTextColors[c.colour]) << c.rank;
    menu->rankingTextColors = layoutColours;
    GameData::Instance()->maxScore = 900;
    // The larger of the board's score and the local best is shown: 900 over 700.
    menu->SetCurrentMaxScore(700);
    EXPECT_EQ(menu->currentMaxScoreText->text, "900") << "a best not yet on the board still shows";
    // A best the game server is still checking is marked so, until a higher one is known here.
    OnlineControl::Instance()->selfPendingScore = 1200;
    // The pending 1200 is above both 700 and 900, so it is the one shown, with its mark.
    menu->SetCurrentMaxScore(700);
    EXPECT_EQ(menu->currentMaxScoreText->text, "1200（审核中）");
    GameData::Instance()->maxScore = 1500;
    // 1500 is known locally and exceeds the pending 1200, so the mark goes away.
    menu->SetCurrentMaxScore(700);
    EXPECT_EQ(menu->currentMaxScoreText->text, "1500");
}

// Rank r holds topScore - 10 * (r - 1); with a top of 2000, rank 30 has 1710 and rank 100 has
// 1010.
std::vector<LocalRival> Rivals(int count, int topScore) {
    std::vector<LocalRival> rivals;
    for (int i = 0; i < count; ++i) rivals.push_back({"r" + std::to_string(i), "对手" + std::to_string(i), "", topScore - 10 * i});
    return rivals;
}

// The player's own row and rank: a best made since the board was last read is shown at once, in the
// list (marked) and at the top; a rank below the listed 30 adds the own row after them; "100+" only on a
// full board the player is not on.
TEST(RankingMenu, TheOwnRowShowsWithItsRankAndNeverAsOneHundredPlusOnAShortBoard) {
    struct Case {
        const char* what;
        int rivals;
        int best;          // 0: no score yet
        // Whether the best is also put on the platform's board; if not, only maxScore knows it.
        bool submitted;
        std::string rank;  // shown at the top
        int ownRow;        // the own row's rank in the list, 0: none
        size_t rows;
    };
    // Three rivals end at 1980, so 1200 is fourth of four rows. Among forty, 1665 lies between
    // 1670 at rank 34 and 1660, making it 35th and adding a row after the thirty. The last two
    // cases put nothing on the board: ten rivals leave it short, which reads as not listed, while
    // a hundred fill it and give "100+".
    for (const Case& c : {Case{"a best made since the last read", 3, 1200, true, "4", 4, 4},
                          Case{"below the listed rows", 40, 1665, true, "35", 35, 31},
                          Case{"a best not on a short board", 10, 50, false, "未上榜", 0, 10},
                          Case{"not on a full board", 100, 5, false, "100+", 0, 30}}) {
        SCOPED_TRACE(c.what);
        test::OnlineSetup setup;
        setup.platform.rivals = Rivals(c.rivals, 2000);
        test::OnlineGame game(std::move(setup));
        auto* menu = game.Menu<RankingMenu>();
        // The first opening fills the cache while the player has no score yet.
        OpenFromHome(game);
        ASSERT_TRUE(ListReady(game));
        menu->Hide();
        // The player scores within the refresh interval.
        GameData::Instance()->maxScore = c.best;
        if (c.submitted) game.platform->UpdateStatistics({{"FloatmereRanking", c.best}}, false, nullptr);
        // Reopened within the refresh interval, when the cached rows alone would not include the
        // player.
        OpenFromHome(game);
        ASSERT_TRUE(ListReady(game));
        EXPECT_EQ(menu->currentRankingText->text, c.rank);
        EXPECT_EQ(menu->uiRankingItems.Size(), c.rows);
        std::vector<int> own;
        // Gathers every row marked as own, so a player listed twice fails the comparison just as a
        // missing row does.
        for (UiRankingItem* row : menu->uiRankingItems.Live())
            if (row->isOwn) own.push_back(std::stoi(row->rankingText->text));
        EXPECT_EQ(own, c.ownRow ? std::vector<int>{c.ownRow} : std::vector<int>{});
        if (c.ownRow > 30) {
            EXPECT_TRUE(menu->uiRankingItems.Live().back()->isOwn) << "a low own row comes last";
        }
    }
}

TEST(RankingMenu, NamesOfNineCharactersOrMoreAreCutToSeven) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // Eight characters stay whole; nine become seven plus three dots. Characters are counted, not
    // bytes: the eight Chinese ones take 24 bytes in UTF-8 and are still not cut. An empty name
    // stays empty.
    for (Case c : {Case{"一二三四五六七八", "一二三四五六七八"}, Case{"一二三四五六七八九", "一二三四五六七..."},
                   Case{"abcdefghij", "abcdefg..."}, Case{"", ""}})
        EXPECT_EQ(UiRankingItem::ShortName(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace fm
