// The leaderboard part of the online services on the local platform stand-in: the cache the menu reads,
// the own rank in and beyond the listed part, the board's minimum, and the rule that offers a new best.
#include <gtest/gtest.h>

#include <optional>

#include "OnlineFixture.h"
#include "engine/Scheduler.h"

namespace fm {
namespace {

// Each test starts a headless game against a board of computed rivals, drives the ranking code and
// checks what lands in GameData and what the recording platform was asked. Rival scores depend
// only on their position, so an expected rank or minimum can be worked out by hand. Coroutine
// calls go through RunTask, which spawns them on the game's scheduler and pumps frames until a
// value arrives; UpdateMaxScore and UpdateUserRanking return nothing to wait for, so a few frames
// are run after them. GameData and OnlineControl are singletons, so the game is built before their
// fields are set or read.
template <class T>
std::optional<T> RunTask(test::OnlineGame& game, Task<T> task) {
    // Shared with the spawned task, which may outlive this call if the wait runs out. The optional
    // is then still empty, so callers can tell "never finished" from a finished false.
    auto result = std::make_shared<std::optional<T>>();
    // The lambda captures nothing and takes its state as parameters: a coroutine copies its
    // parameters into its frame, but captures would die with the lambda object.
    auto wrapper = [](Task<T> t, std::shared_ptr<std::optional<T>> out) -> Task<void> { *out = co_await t; };
    game.app().GetScheduler().Spawn(wrapper(std::move(task), result));
    test::RunUntil(game.app(), [result] { return result->has_value(); }, 60);
    return *result;
}

// `count` other players with values from 10000 down in steps of 100.
std::vector<LocalRival> Rivals(int count) {
    std::vector<LocalRival> rivals;
    // Rank r holds 10000 - (r - 1) * 100: rank 1 has 10000, rank 100 has 100, rank 101 has 0, and
    // later ones are negative.
    for (int i = 0; i < count; ++i) rivals.push_back({"rival-" + std::to_string(i), "鸭友" + std::to_string(i), "", 10000 - i * 100});
    return rivals;
}

test::OnlineSetup BoardOf(int rivals) {
    test::OnlineSetup setup;
    setup.platform.rivals = Rivals(rivals);
    return setup;
}

// Writes to the platform directly, past the rule that decides whether a best is offered, and
// leaves maxScore alone.
void Submit(test::OnlineGame& game, int64_t value) {
    game.platform->UpdateStatistics({{"FloatmereRanking", value}}, false, nullptr);
}

// Rank 34 holds 6700 and rank 35 would hold 6600, so 6650 pushes in as 35th.
TEST(Leaderboard, FortyPlayersWithThePlayerThirtyFifthCacheThirtyRowsTheOwnRowAndRank) {
    test::OnlineGame game(BoardOf(39));
    GameData* data = GameData::Instance();
    data->UpdateMaxScore(6650);  // offered to the board: fewer than 100 are listed
    test::RunFrames(game.app(), 5);
    ASSERT_EQ(RunTask(game, OnlineControl::Instance()->GetRanking()), std::optional<bool>(true));
    EXPECT_EQ(data->rankingCount, 31) << "the thirty listed rows and the player's own after them";
    EXPECT_EQ(data->selfRanking, 35);
    EXPECT_EQ(data->selfRankingScore, 6650);
    // Forty entries leave the hundredth place empty, which gives a minimum of 0.
    EXPECT_EQ(data->minRankingScore, 0);
    std::string nickname, avatar;
    int value = 0, rank = 0;
    data->GetRankingItem(0, nickname, avatar, value, rank);
    EXPECT_EQ(nickname, "鸭友0");
    EXPECT_EQ(value, 10000);
    EXPECT_EQ(rank, 1);
    data->GetRankingItem(29, nickname, avatar, value, rank);
    EXPECT_EQ(rank, 30);
    // Index 30 is the appended own row, the one place here where the rank is not the index plus
    // one.
    data->GetRankingItem(30, nickname, avatar, value, rank);
    EXPECT_EQ(rank, 35);
    EXPECT_EQ(value, 6650);
    EXPECT_GT(data->lastUpdateRankingTimeStamp, 0);
    ASSERT_FALSE(game.platform->queries.empty());
    const LeaderboardQuery& q = game.platform->queries.back();
    EXPECT_EQ(q.skip, 0);
    // More is read than the thirty rows kept, so that an own rank of 31 to 100 can be found.
    EXPECT_EQ(q.limit, 100);
    EXPECT_EQ(q.selectedFields, (std::vector<std::string>{"nickname", "avatar"}));
}

TEST(Leaderboard, APlayerBeyondTheFirstHundredIsUnrankedWithTheBestScoreAndTheMinimumIsTheHundredth) {
    test::OnlineGame game(BoardOf(149));
    // 50 lies between rank 100 (100) and rank 101 (0), just outside the listed part.
    Submit(game, 50);
    GameData::Instance()->maxScore = 50;
    ASSERT_EQ(RunTask(game, OnlineControl::Instance()->GetRanking()), std::optional<bool>(true));
    GameData* data = GameData::Instance();
    EXPECT_EQ(data->selfRanking, 0);
    EXPECT_EQ(data->selfRankingScore, 50);
    EXPECT_EQ(data->minRankingScore, 10000 - 99 * 100);
}

TEST(Leaderboard, APlayerBetweenTheShownAndTheListedRowsKeepsTheirRank) {
    test::OnlineGame game(BoardOf(60));
    // This is 5650, between 5700 at rank 44 and 5600, which moves down to rank 46.
    Submit(game, 10000 - 44 * 100 + 50);  // 45th
    ASSERT_TRUE(RunTask(game, OnlineControl::Instance()->GetRanking()).value_or(false));
    EXPECT_EQ(GameData::Instance()->selfRanking, 45);
    EXPECT_EQ(GameData::Instance()->rankingCount, 31);
}

TEST(Leaderboard, AFailedReadKeepsTheCacheAndItsTimeStamp) {
    test::OnlineGame game(BoardOf(5));
    ASSERT_TRUE(RunTask(game, OnlineControl::Instance()->GetRanking()).value_or(false));
    GameData* data = GameData::Instance();
    int64_t stamp = data->lastUpdateRankingTimeStamp;
    game.platform->Settings().failures[LocalPlatformSettings::kLeaderboard] = {7, "网络异常"};
    // A marker instead of the real time: a stamp rewritten within the same second would otherwise
    // look unchanged.
    data->lastUpdateRankingTimeStamp = 1;
    EXPECT_EQ(RunTask(game, OnlineControl::Instance()->GetRanking()), std::optional<bool>(false));
    EXPECT_EQ(data->rankingCount, 5);
    EXPECT_EQ(data->lastUpdateRankingTimeStamp, 1);
    EXPECT_GT(stamp, 1);
}

TEST(Leaderboard, TheMinimumIsAskedAtTheHundredthPlaceAndIsZeroWhileTheBoardIsShorter) {
    {
        // The inner scope ends this game before the next one starts, as both use the same
        // singletons.
        test::OnlineGame game(BoardOf(20));
        EXPECT_EQ(RunTask(game, OnlineControl::Instance()->GetMinRankingResult()), std::optional<int>(0));
        const LeaderboardQuery& q = game.platform->queries.back();
        // Skipping 99 and taking one yields exactly the hundredth entry.
        EXPECT_EQ(q.skip, 99);
        EXPECT_EQ(q.limit, 1);
        EXPECT_TRUE(q.selectedFields.empty());
    }
    test::OnlineGame game(BoardOf(120));
    EXPECT_EQ(RunTask(game, OnlineControl::Instance()->GetMinRankingResult()), std::optional<int>(10000 - 99 * 100));
}

// Returns -1 when the player has no entry. The read goes through the recording platform and so
// adds to queries; count those before calling this.
int OwnBoardValue(test::OnlineGame& game) {
    LeaderboardQuery q;
    q.statistic = "FloatmereRanking";
    int value = -1;
    // The callback writes to a local by reference, so the answer has to come within the one frame
    // run below.
    game.platform->GetLeaderboard(q, [&value](std::vector<LeaderboardEntry> entries, std::optional<PlatformError>) {
        for (auto& e : entries)
            if (e.objectId == LocalPlatformSdk::kLocalObjectId) value = static_cast<int>(e.value);
    });
    test::RunFrames(game.app(), 1);
    return value;
}

struct SubmissionCase {
    const char* name;
    int rivals;             // the board's other players (10000, 9900, ...)
    int cachedMinimum;      // minRankingScore before the new best (-1: not known)
    int newBest;
    // True if at least one board read is expected after the new best.
    bool asksForMinimum;
    bool submitted;
};

class SubmissionRule : public ::testing::TestWithParam<SubmissionCase> {};

TEST_P(SubmissionRule, OffersTheBestOnlyWhenItCanBeListed) {
    const SubmissionCase& c = GetParam();
    test::OnlineGame game(BoardOf(c.rivals));
    GameData* data = GameData::Instance();
    data->minRankingScore = c.cachedMinimum;
    // Reads are compared with this starting count, so any made while the game started do not
    // matter.
    size_t queriesBefore = game.platform->queries.size();
    data->UpdateMaxScore(c.newBest);
    test::RunFrames(game.app(), 5);
    EXPECT_EQ(game.platform->queries.size() > queriesBefore, c.asksForMinimum);
    EXPECT_EQ(OwnBoardValue(game), c.submitted ? c.newBest : -1);
}

// With 150 rivals the hundredth score is 100. A best of 150 under a cached 200 is dropped without
// a read; 95 passes the cached 90 but fails against the 100 read from the board; 1200 passes both.
// With ten rivals the minimum read is 0, so 300 is offered.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubmissionRule,
    ::testing::Values(SubmissionCase{"UnknownMinimumShortBoard", 10, -1, 300, true, true},
                      SubmissionCase{"BelowTheKnownMinimum", 150, 200, 150, false, false},
                      SubmissionCase{"AboveAnOldMinimumButBelowTheBoards", 150, 90, 95, true, false},
                      SubmissionCase{"AboveTheBoardsMinimum", 150, 900, 1200, true, true},
                      SubmissionCase{"UnknownMinimumAboveTheBest", 150, -1, 80, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Leaderboard, NothingIsSubmittedWithoutALoggedInPlayer) {
    test::OnlineGame game(BoardOf(3));
    game.platform->Logout();
    // Called directly, past the minimum rule; 500 would fit on a board of three, so only the
    // missing login keeps it off.
    OnlineControl::Instance()->UpdateUserRanking(500);
    test::RunFrames(game.app(), 2);
    EXPECT_EQ(OwnBoardValue(game), -1);
}

TEST(Leaderboard, AnOwnRankBeyondTheListedPartIsStoredAsUnranked) {
    test::OnlineGame game(BoardOf(0));
    // The limit is inclusive: 101 is stored as 0, 100 stays 100.
    OnlineControl::Instance()->SaveSelfRank(700, 101);
    EXPECT_EQ(GameData::Instance()->selfRanking, 0);
    OnlineControl::Instance()->SaveSelfRank(700, 100);
    EXPECT_EQ(GameData::Instance()->selfRanking, 100);
}

}  // namespace
}  // namespace fm
