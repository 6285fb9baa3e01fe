// The leaderboard part of the online services: offering the best score, and reading the board into the
// player data's cache, which the leaderboard menu shows.
#include <algorithm>
#include <limits>

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "services/OnlineControl.h"

namespace fm {
namespace {

// Reads and score offers go through the platform SDK under the one statistic rankingName.
// FetchBoard turns the SDK's callback into an answer that GetRanking and GetMinRankingResult can
// await. GetRanking then writes rows, row count, own rank, lowest ranking score and refresh time
// into GameData through the Save methods, with no further wait in between. A failed read returns
// before the first of these writes, so the earlier cache stays as it was. Scores arrive as 64-bit
// values and are clamped to int, so 3,000,000,000 becomes 2,147,483,647.
int AsInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A field the entry does not carry reads as an empty string; find is used because operator[] would
// not work on the const entry.
std::string FieldOf(const LeaderboardEntry& entry, const char* name) {
    auto it = entry.userFields.find(name);
    return it == entry.userFields.end() ? std::string() : it->second;
}

}  // namespace

Task<OnlineControl::BoardAnswer> OnlineControl::FetchBoard(int skip, int limit, std::vector<std::string> fields) {
    LeaderboardQuery query;
    query.statistic = rankingName;
    query.skip = skip;
    query.limit = limit;
    query.selectedFields = std::move(fields);
    AsyncValue<BoardAnswer> answer;
    sdk_->GetLeaderboard(query, [answer](std::vector<LeaderboardEntry> entries, std::optional<PlatformError> error) {
        if (error) {
            Log::Error("leaderboard: {} {}", error->code, error->message);
            // A failure must set an answer too, or the coroutine below would wait at its co_await
            // for good.
            answer.Set(BoardAnswer{});
            return;
        }
        answer.Set(BoardAnswer{std::move(entries), true});
    });
    co_return co_await answer;
}

// The best goes with the replay of the game that made it, so the server can play it before it ranks.
void OnlineControl::UpdateUserRanking(int value) {
    if (!sdk_->IsLoggedIn()) return;
    auto report = [value](std::optional<PlatformError> error) {
        if (error) Log::Error("leaderboard submission: {} {}", error->code, error->message);
        else Log::Info("leaderboard submission: {} accepted", value);
    };
    // Without a replay source the bare value goes out as a statistic.
    if (!replayOfRun) {
        sdk_->UpdateStatistics({{rankingName, value}}, false, report);
        return;
    }
    replayOfRun(GameData::Instance()->objectId, [this, value, report](std::optional<ScoreReplay> replay) {
        // The replay may be delivered later than the request, so the login is checked again before
        // sending.
        if (!sdk_->IsLoggedIn()) return;
        if (replay) sdk_->SubmitScoreWithReplay(rankingName, value, std::move(*replay), report);
        else sdk_->UpdateStatistics({{rankingName, value}}, false, report);
    });
}

Task<int> OnlineControl::GetMinRankingResult() {
    if (minRanking <= 0) co_return 0;
    // Skipping minRanking - 1 entries and reading one gives the last ranking place: for 100 it
    // skips 99 and reads the 100th.
    BoardAnswer answer = co_await FetchBoard(minRanking - 1, 1, {});
    // A failed fetch and a board too short to reach that place both end here, so a result of 0
    // does not tell them apart.
    if (answer.entries.empty()) {
        Log::Info("没有数据");
        co_return 0;
    }
    co_return AsInt(answer.entries.front().value);
}

Task<bool> OnlineControl::GetRanking() {
    std::vector<std::string> fields{"nickname", "avatar"};
    BoardAnswer answer = co_await FetchBoard(0, minRanking, std::move(fields));
    if (!answer.ok) co_return false;
    // The own best still being checked is shown as such, never as a row of the board.
    std::vector<LeaderboardEntry> entries;
    int pending = 0;
    for (LeaderboardEntry& e : answer.entries) {
        if (e.pending) pending = AsInt(e.value);
        else entries.push_back(std::move(e));
    }
    // Assigned even when it is 0, which clears the mark of an earlier refresh once the check is
    // over.
    selfPendingScore = pending;
    const std::string& me = GameData::Instance()->objectId;
    // A negative limit is raised to 0 first; converted straight to size_t it would become a huge
    // count.
    size_t shown = std::min<size_t>(std::max(rankingLimit, 0), entries.size());
    int stored = 0;
    bool selfFound = false;
    for (size_t i = 0; i < shown; ++i) {
        const LeaderboardEntry& e = entries[i];
        if (e.objectId.empty()) continue;
        int value = AsInt(e.value);
        // The platform counts ranks from 0, the cache from 1, where 0 means unranked.
        int rank = e.rank + 1;
        if (!me.empty() && e.objectId == me) {
            SaveSelfRank(value, rank);
            selfFound = true;
        }
        // The index advances just for stored rows, so a skipped entry without an id leaves no gap
        // below the count saved afterwards.
        SaveRankingItem(stored++, FieldOf(e, "nickname"), FieldOf(e, "avatar"), value, rank);
    }
    SaveRankingCount(stored);
    if (!selfFound) {
        // The own entry may lie in the fetched part behind the shown rows. Failing that, the local
        // best is stored with rank 0.
        auto rest = std::find_if(entries.begin() + static_cast<long>(shown), entries.end(),
                                 [&me](const LeaderboardEntry& e) { return !me.empty() && e.objectId == me; });
        if (rest != entries.end()) SaveSelfRank(AsInt(rest->value), rest->rank + 1);
        else SaveSelfRank(GameData::Instance()->maxScore, 0);
    }
    // Counted after the pending entry is taken out. With minRanking 100, 100 entries give the
    // score of entries[99], while 99 entries save 0 because a place is still free.
    bool full = minRanking > 0 && entries.size() >= static_cast<size_t>(minRanking);
    SaveMinRankingScore(full ? AsInt(entries[minRanking - 1].value) : 0);
    SaveUpdateRankingTime();
    co_return true;
}

// A rank beyond the listed part of the board is stored as unranked.
void OnlineControl::SaveSelfRank(int value, int rank) { GameData::Instance()->SaveSelfRank(value, rank > minRanking ? 0 : rank); }

void OnlineControl::SaveRankingItem(int index, const std::string& nickname, const std::string& avatar, int value, int rank) {
    GameData::Instance()->SaveRankingItem(index, nickname, avatar, value, rank);
}

void OnlineControl::SaveRankingCount(int count) { GameData::Instance()->SaveRankingCount(count); }

void OnlineControl::SaveMinRankingScore(int score) { GameData::Instance()->SaveMinRankingScore(score); }

void OnlineControl::SaveUpdateRankingTime() { GameData::Instance()->SaveUpdateRankingTime(); }

}  // namespace fm
