#pragma once
// The local stand-in's leaderboards: one per statistic, kept in a JSON file in the data folder, holding
// the local player's values next to the configured rivals. Ordered by value, highest first; an equal
// value keeps the one that got there first ahead.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/IPlatformSdk.h"
#include "sdk/LocalJsonFile.h"
#include "sdk/LocalPlatformSettings.h"

namespace fm {

struct LocalBoardUser {
    std::string objectId;
    std::string nickname;
    std::string avatar;
};

class LocalLeaderboard {
public:
    explicit LocalLeaderboard(LocalJsonFile file);

    // Overwrite false keeps the better value. Returns false when the file could not be written.
    bool Submit(const std::string& statistic, const std::string& objectId, int64_t value, bool overwrite);
    // The player's entries are given `player`'s fields; rivals their own.
    std::vector<LeaderboardEntry> Query(const LeaderboardQuery& query, const LocalBoardUser& player,
                                        const std::vector<LocalRival>& rivals) const;

private:
    struct Value {
        std::string objectId;
        int64_t value = 0;
        int64_t order = 0;  // when the value was reached, in submissions; rivals come first
    };
    LocalJsonFile file_;
    std::map<std::string, std::vector<Value>> boards_;
    int64_t submissions_ = 0;
};

}  // namespace fm
