#pragma once
// How the local platform stand-in behaves, for tests, headless runs and demonstrations: how long its
// answers take, which operations fail (with a code and a message), the age gate's code, whether the login
// and the gate wait for the game's own screens, other players on the local board and the achievements
// the local page lists.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/TextTable.h"
#include "sdk/IPlatformSdk.h"

namespace fm {

struct LocalRival {
    std::string objectId;  // made up ("rival-1", ...) when not given
    std::string nickname;
    std::string avatar;
    int64_t value = 0;
};

struct LocalPlatformSettings {
    // Names of the operations that `failures` can make fail.
    static constexpr const char* kCurrentUser = "currentUser";
    static constexpr const char* kLogin = "login";
    static constexpr const char* kUpdateStatistics = "updateStatistics";
    static constexpr const char* kLeaderboard = "leaderboard";
    static constexpr const char* kAchievementInit = "achievementInit";
    static constexpr const char* kAllAchievements = "allAchievements";
    static constexpr const char* kUserAchievements = "userAchievements";
    static constexpr const char* kReach = "reach";
    static constexpr const char* kStore = "store";

    double delay = 0;  // seconds of frame time before each answer; 0 answers inside the call
    std::map<std::string, PlatformError> failures;
    int gateCode = IPlatformSdk::kGatePassed;
    std::string gateMessage = Text("platform.gatePassed");
    double playLimitSeconds = 0;  // > 0: that long after entering the game the gate reports play must end
    bool interactiveLogin = false;  // true: a login waits for a nickname from the game's login screen
    bool interactiveGate = false;   // true: the gate waits for the game's gate screen
    std::string defaultNickname = Text("platform.localNickname");
    std::string playerAvatar;       // the local player's portrait address on the board
    std::vector<LocalRival> rivals;
    std::vector<PlatformAchievement> achievements;  // the catalogue the page lists

    const PlatformError* Failure(const char* operation) const {
        auto it = failures.find(operation);
        return it == failures.end() ? nullptr : &it->second;
    }

    // {"delay": 0.2, "failures": {"login": {"code": 2, "message": "..."}}, "gateCode": 500, ...,
    //  "rivals": [{"nickname": "...", "avatar": "...", "value": 900}], "achievements": [{"id": "...", "name": "..."}]}
    static LocalPlatformSettings FromJson(const nlohmann::json& object, const std::string& where, std::vector<std::string>& problems);
};

}  // namespace fm
