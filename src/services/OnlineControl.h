#pragma once
// The game's one gateway to the game-platform SDK and to the game's own server. At start it runs one
// chain: platform start-up, the privacy consent on the first start, the update check at the game server
// (with the update notice when a newer build exists), the saved login or the login, the age gate, and
// then the advertising start, the home menu and the player marked as logged in. Afterwards it offers the
// best score to the leaderboard, fills the player data's leaderboard cache, reports achievements and
// opens the platform's achievement page and connect entry.
// The platform is reached only through IPlatformSdk (the build carries the local stand-in); the game
// server only through SendPost. Settings come from the deployment (ApplyDeploySettings).
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/SingleBehaviour.h"
#include "engine/Task.h"
#include "sdk/IPlatformSdk.h"
#include "sdk/Secret.h"

namespace fm {

class AchievementCallback;
struct DeploySettings;

class OnlineControl : public SingleBehaviour<OnlineControl> {
public:
    // The achievements; the platform knows each by the member's name.
    enum class AchIDS {
        Ach_Score01 = 0,
        Ach_Score02 = 1,
        Ach_Score03 = 2,
        Ach_Combo01 = 3,
        Ach_ComboReward01 = 4,
        Ach_ComboReward02 = 5,
        Ach_Talk01 = 6,
        Ach_VideoAdv01 = 7,
    };
    static const char* AchName(AchIDS id);

    using CheckUpdateCallback = std::function<void()>;
    using PostSuccessCallback = std::function<void(const nlohmann::json&)>;
    using PostErrorCallback = std::function<void()>;
    using PostData = std::vector<std::pair<std::string, std::string>>;

    // Deployment settings (empty: the offline game).
    std::string serverURL;        // the game server, ending in "/"
    std::string onlineServerURL;  // handed to the SDK at start-up
    std::string appId;
    std::string ClientID;
    Secret ClientToken;           // handed to the SDK only; never logged or shown
    std::string storePageUrl;
    std::string rankingName = "FloatmereRanking";
    int rankingLimit = 30;
    int minRanking = 100;
    // How long the update check may take before the start goes on without it.
    long updateCheckTimeoutMs = 5000;

    std::string ObjectId;
    bool isNewLogin = false;
    std::shared_ptr<AchievementCallback> achievement;
    std::map<std::string, bool> achStateDic;

    // The own best the game server is still checking (0: none), from the last board read.
    int selfPendingScore = 0;

    int RankingLimit() const { return rankingLimit; }
    int MinRanking() const { return minRanking; }

    OnlineControl();
    ~OnlineControl() override;

    void ApplyDeploySettings(const DeploySettings& deploy);
    IPlatformSdk& Sdk() { return *sdk_; }
    // Replaces the platform (the local stand-in with its data folder, tests). Call before Init.
    void SetSdk(std::unique_ptr<IPlatformSdk> sdk) { sdk_ = std::move(sdk); }

    // The start chain.
    void Init();
    void OnPrivacyAgreed();
    void CheckUpdate(CheckUpdateCallback callback);
    Task<void> SendPost(std::string url, std::string apiname, PostData postdata, PostSuccessCallback success,
                        PostErrorCallback errorCallback);
    void CheckLogin();
    void ShowLogin();
    void LoginSuccess(const std::string& objectId);
    void LoginFail();
    void InitAntiAddiction();
    void OnAgeGateResult(int code, const std::string& message);
    Task<void> AntEnterGame();
    // The advertising start after the gate; the permission request is asked once per save, before its first start.
    Task<void> StartAdvertising();
    void AntLeaveGame();
    void ShowUpdateGame();
    // A scripted run whose operator agreed to the privacy notice on the command line: the notice is
    // answered as agreed instead of waiting for a tap nobody gives. Never set for a player in a window.
    bool scriptedPrivacyConsent = false;
    // Sends the player's portrait to the game server when it is not the one the server has.
    void SyncPlayerPortrait();

    // The player enters the game (the gate passed) at the start of a frame, through the completion queue,
    // so a replay can enter at that very point. A replay sets `holdEntry` to say when instead; the
    // recorder hears the frame through `onEntered`.
    std::function<void(std::function<void()> enter)> holdEntry;
    std::function<void(uint64_t frame)> onEntered;
    // The replay of this run, for the submission of its best (docs/verification.md): handed to `done`
    // once the frame is whole; nullopt when the run keeps none (the browser, a replay).
    using ReplayDone = std::function<void(std::optional<ScoreReplay>)>;
    std::function<void(const std::string& account, ReplayDone done)> replayOfRun;

    // The leaderboard.
    void UpdateUserRanking(int value);
    // Refreshes the player data's cache; false (cache untouched) when the board could not be read.
    Task<bool> GetRanking();
    // The lowest score of the listed board: 0 while it is shorter than minRanking.
    Task<int> GetMinRankingResult();
    void SaveSelfRank(int value, int rank);
    void SaveRankingItem(int index, const std::string& nickname, const std::string& avatar, int value, int rank);
    void SaveRankingCount(int count);
    void SaveMinRankingScore(int score);
    void SaveUpdateRankingTime();

    // Achievements.
    void BindAchEvent();
    void InitAchData();
    bool CheckAchState(const std::string& id) const;
    void SetUserAchCacheData(const std::string& id, bool state);
    void Reach(AchIDS id);
    void ShowAchievementPage();
    void UpdateScoreAch(int score);
    void UpdateComboCountAch(int comboCount);
    void UpdateComboRewardCountAch(int rewardCount);
    void UpdateComboRewardScoreAch(int score);
    void UpdateStoryAch(int storyProgress);
    void UpdateVideoCountAch(int count);

    void ShowConnect();
    void HideConnect();

private:
    void ContinueStart();
    void OnUpdateAnswer(const nlohmann::json& answer, const CheckUpdateCallback& callback);
    struct BoardAnswer {
        std::vector<LeaderboardEntry> entries;
        bool ok = false;
    };
    Task<BoardAnswer> FetchBoard(int skip, int limit, std::vector<std::string> fields);

    std::unique_ptr<IPlatformSdk> sdk_;
    bool permissionAsked_ = false;
};

}  // namespace fm
