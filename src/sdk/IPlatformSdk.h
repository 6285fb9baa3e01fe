#pragma once
// What the game needs from a game-platform SDK: start-up, the saved login, logging in and out, the age
// and real-name gate, leaderboard statistics and results, achievements with their page, the floating
// connect entry and the store update. Results are delivered through callbacks on the main thread, as a
// real SDK's are relied on to be; a callback may run inside the call or on a later frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fm {

struct PlatformUser {
    std::string objectId;
    std::string nickname;
};

struct PlatformError {
    int code = 0;
    std::string message;
};

struct LeaderboardQuery {
    std::string statistic;
    std::string memberType = "_User";
    int version = -1;  // the current version of the board
    int skip = 0;
    int limit = 100;
    std::vector<std::string> selectedFields;  // user fields to return, e.g. "nickname", "avatar"
};

struct LeaderboardEntry {
    int rank = 0;  // 0-based
    int64_t value = 0;
    std::string objectId;  // may be empty for an entry without a user
    std::map<std::string, std::string> userFields;  // only the selected ones
    // The player's own best that the server is still checking: not on the board yet, shown to them alone.
    bool pending = false;
};

// The replay of the game whose best is submitted: its text and the version of the program that recorded it.
struct ScoreReplay {
    std::string text;
    std::string version;
};

struct PlatformAchievement {
    std::string displayId;
    std::string name;
    std::string description;
    bool fullReached = false;
};

// The achievement module's events, in the order they are declared.
class IAchievementListener {
public:
    virtual ~IAchievementListener() = default;
    virtual void OnAchievementSDKInitSuccess() = 0;
    virtual void OnAchievementSDKInitFail(const PlatformError& error) = 0;
    // After a reach: the achievement as it now stands, or the error.
    virtual void OnAchievementStatusUpdate(const PlatformAchievement* achievement, const std::optional<PlatformError>& error) = 0;
};

class IPlatformSdk {
public:
    using UserCallback = std::function<void(std::optional<PlatformUser>)>;
    using LoginCallback = std::function<void(std::optional<PlatformUser>, std::optional<PlatformError>)>;
    using GateCallback = std::function<void(int code, const std::string& message)>;
    using DoneCallback = std::function<void(std::optional<PlatformError>)>;
    using LeaderboardCallback = std::function<void(std::vector<LeaderboardEntry>, std::optional<PlatformError>)>;
    using AchievementsCallback = std::function<void(std::vector<PlatformAchievement>, std::optional<PlatformError>)>;

    // Age gate result codes the game handles: play may start; play must end; the player must leave.
    static constexpr int kGatePassed = 500;
    static constexpr int kGateLeave = 1000;
    static constexpr int kGateExit = 9002;

    virtual ~IPlatformSdk() = default;

    // The client token is a secret: an implementation passes it on and never logs it.
    virtual void Init(const std::string& clientId, const std::string& clientToken, const std::string& serverUrl) = 0;
    // The saved login, or none.
    virtual void GetCurrentUser(UserCallback done) = 0;
    // The platform's own login; either a user or an error.
    virtual void Login(LoginCallback done) = 0;
    // Drops the saved login.
    virtual void Logout() = 0;
    virtual bool IsLoggedIn() const = 0;

    // The gate: initialised once with its result handler, then started for a user; every code it reports
    // later (play may start, play must end, leave) goes to that handler.
    virtual void InitAgeGate(const std::string& gameId, bool showSwitchAccount, GateCallback handler) = 0;
    virtual void StartAgeGate(const std::string& objectId, bool isPlatformUser) = 0;
    virtual void EnterGame() = 0;
    virtual void LeaveGame() = 0;

    // Statistics of the logged-in user; overwrite false keeps the better of the old and the new value.
    virtual void UpdateStatistics(const std::map<std::string, int64_t>& values, bool overwrite, DoneCallback done) = 0;
    // A best with the replay of the game that made it; a platform that does not check replays takes the value alone.
    virtual void SubmitScoreWithReplay(const std::string& statistic, int64_t value, ScoreReplay replay, DoneCallback done) {
        UpdateStatistics({{statistic, value}}, false, std::move(done));
    }
    virtual void GetLeaderboard(const LeaderboardQuery& query, LeaderboardCallback done) = 0;

    // Held weakly; events of a listener that is gone are dropped.
    virtual void SetAchievementListener(std::shared_ptr<IAchievementListener> listener) = 0;
    // Loads the module's data; the listener hears init success or failure.
    virtual void LoadAchievementData() = 0;
    virtual void GetAllAchievements(AchievementsCallback done) = 0;
    virtual void GetUserAchievements(AchievementsCallback done) = 0;
    virtual void ReachAchievement(const std::string& displayId) = 0;
    virtual void ShowAchievementPage() = 0;

    virtual void SetConnectVisible(bool visible) = 0;
    // The store app's update page, else the store page in a browser; done(true) when either opened.
    virtual void OpenStoreUpdate(const std::string& appId, const std::string& storePageUrl, std::function<void(bool)> done) = 0;
};

}  // namespace fm
