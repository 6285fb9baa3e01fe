/*
 * Holds the submitted values in memory, one per user and statistic, and rewrites the whole file
 * whenever one changes. Each accepted value is stamped from a growing counter, which later settles
 * ties. Query joins the player's value with the rivals handed in, sorts them and cuts out the
 * requested page; the rivals are never stored.
 */
#include "sdk/LocalLeaderboard.h"

#include <algorithm>

namespace fm {

LocalLeaderboard::LocalLeaderboard(LocalJsonFile file) : file_(std::move(file)) {
    auto saved = file_.Load();
    if (!saved) return;
    submissions_ = saved->value("submissions", int64_t{0});
    if (!saved->contains("boards") || !(*saved)["boards"].is_object()) return;
    for (auto& [statistic, list] : (*saved)["boards"].items()) {
        if (!list.is_array()) continue;
        for (auto& item : list) {
            // A damaged entry is skipped rather than failing the load; it is gone from the file
            // after the next write.
            if (!item.is_object() || !item.contains("objectId") || !item["objectId"].is_string() ||
                !item.contains("value") || !item["value"].is_number_integer())
                continue;
            boards_[statistic].push_back({item["objectId"], item["value"], item.value("order", int64_t{0})});
        }
    }
}

bool LocalLeaderboard::Submit(const std::string& statistic, const std::string& objectId, int64_t value, bool overwrite) {
    auto& board = boards_[statistic];
    auto it = std::find_if(board.begin(), board.end(), [&](const Value& v) { return v.objectId == objectId; });
    if (it == board.end()) {
        // With 50 stored and overwrite false, 40 changes nothing and 60 replaces it. An equal
        // value keeps its old stamp in either mode, so repeating a score does not cost the player
        // a place in a tie.
        board.push_back({objectId, value, ++submissions_});
    } else if (overwrite ? value != it->value : value > it->value) {
        it->value = value;
        it->order = ++submissions_;
    } else {
        // Nothing changed, so no write is needed and the call counts as a success.
        return true;
    }
    nlohmann::json boards = nlohmann::json::object();
    for (auto& [name, list] : boards_) {
        nlohmann::json items = nlohmann::json::array();
        for (auto& v : list) items.push_back({{"objectId", v.objectId}, {"value", v.value}, {"order", v.order}});
        boards[name] = items;
    }
    // If the write fails, the new value still stands in memory and goes out with the next change.
    return file_.Save({{"submissions", submissions_}, {"boards", boards}});
}

std::vector<LeaderboardEntry> LocalLeaderboard::Query(const LeaderboardQuery& query, const LocalBoardUser& player,
                                                      const std::vector<LocalRival>& rivals) const {
    struct Row {
        // Null for a rival, whose data the row carries itself; otherwise points to the caller's
        // player, which outlives the rows.
        const LocalBoardUser* user;
        LocalBoardUser rival;
        int64_t value;
        int64_t order;
    };
    std::vector<Row> rows;
    // Order 0 puts rivals ahead of a tied player, whose stamps start at 1. Rivals join whatever
    // statistic is asked for, even one without saved values.
    for (const LocalRival& r : rivals) rows.push_back({nullptr, {r.objectId, r.nickname, r.avatar}, r.value, 0});
    if (auto it = boards_.find(query.statistic); it != boards_.end())
        for (const Value& v : it->second)
            if (v.objectId == player.objectId) rows.push_back({&player, {}, v.value, v.order});
    // Stable, so rivals with equal values stay in the order they were given.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.value != b.value ? a.value > b.value : a.order < b.order;
    });

    std::vector<LeaderboardEntry> entries;
    int skip = std::max(0, query.skip);
    for (int i = skip; i < static_cast<int>(rows.size()) && static_cast<int>(entries.size()) < query.limit; ++i) {
        const LocalBoardUser& user = rows[i].user ? *rows[i].user : rows[i].rival;
        LeaderboardEntry e;
        // The rank is the place in the full list, not in the page. Rivals at 300 and 200 and a
        // player at 200 rank 0, 1 and 2; skip 1 with limit 1 returns just the second rival, still
        // as rank 1.
        e.rank = i;
        e.value = rows[i].value;
        e.objectId = user.objectId;
        // Field names other than these two are left out of the entry without an error.
        for (const std::string& field : query.selectedFields) {
            if (field == "nickname") e.userFields[field] = user.nickname;
            else if (field == "avatar") e.userFields[field] = user.avatar;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace fm
