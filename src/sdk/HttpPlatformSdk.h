#pragma once
// The game platform over the game's own server (floatmere-server, docs/server-api.md): a device account
// made on first use and kept in the data folder, its nickname, the leaderboard statistics and results,
// achievements and portraits. Every request goes through the engine's HttpClient (libcurl on its worker
// thread, bounded in time and size), and every answer reaches its callback on the main thread on a later
// frame. Failures come as the same PlatformError codes the local stand-in gives (sdk/PlatformErrors.h).
//
// The account token is sent only in the Authorization header (a secret header: redacted in every log
// line) and kept in a file of the data folder that only its owner may read; it is never logged.
//
// The server has no screens and no age gate of its own, so the game draws the login (a nickname) and,
// when asked to, the gate from IPlatformScreens exactly as for the local stand-in.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/TextTable.h"
#include "engine/http/HttpClient.h"
#include "sdk/DelayedCalls.h"
#include "sdk/IPlatformSdk.h"
#include "sdk/PlatformScreens.h"
#include "sdk/ServerAccountFile.h"
#include "sdk/UrlOpener.h"

namespace fm {

struct HttpPlatformSettings {
    bool interactiveLogin = false;  // true: a login waits for a nickname from the game's login screen
    bool interactiveGate = false;   // true: the gate waits for the game's gate screen; else it passes at once
    std::string defaultNickname = Text("platform.defaultNickname");
    std::vector<PlatformAchievement> achievements;  // names and descriptions for the server's ids
    // Answers of the server are small; a slow server fails the request rather than hold the game.
    HttpLimits limits{64 * 1024, 3000, 8000};
    // A replay upload may take longer on a slow line.
    long uploadTimeoutMs = 30000;
};

class HttpPlatformSdk : public IPlatformSdk, public IPlatformScreens {
public:
    // serverUrl: the server's base address ending in "/" (as DeploySettings keeps it). dataDir: where the
    // device account is kept; empty keeps it only for this run. The client must outlive this object.
    HttpPlatformSdk(std::string serverUrl, std::filesystem::path dataDir, HttpClient& http,
                    HttpPlatformSettings settings = {}, UrlOpener opener = SystemUrlOpener());
    ~HttpPlatformSdk() override;
    HttpPlatformSdk(const HttpPlatformSdk&) = delete;
    HttpPlatformSdk& operator=(const HttpPlatformSdk&) = delete;

    // The server is the one given at construction; the platform's client id and token are not its business.
    void Init(const std::string& clientId, const std::string& clientToken, const std::string& serverUrl) override;
    // The saved login, checked with the server; when the server does not answer, the saved login stands.
    void GetCurrentUser(UserCallback done) override;
    // Logs in with the device account (made at the first login), under the nickname from the login screen
    // (interactive) or the saved or default one.
    void Login(LoginCallback done) override;
    void Logout() override;
    bool IsLoggedIn() const override { return loggedIn_; }

    using IPlatformSdk::StartAgeGate;
    void InitAgeGate(const std::string& gameId, bool showSwitchAccount, GateCallback handler) override;
    void StartAgeGate(const std::string& objectId, bool isPlatformUser) override;
    void EnterGame() override {}
    void LeaveGame() override {}

    void UpdateStatistics(const std::map<std::string, int64_t>& values, bool overwrite, DoneCallback done) override;
    // One request: the value and the compressed replay (sdk/ReplayUpload.h); the server ranks the value
    // once it has played the replay.
    void SubmitScoreWithReplay(const std::string& statistic, int64_t value, ScoreReplay replay, DoneCallback done) override;
    void GetLeaderboard(const LeaderboardQuery& query, LeaderboardCallback done) override;

    void SetAchievementListener(std::shared_ptr<IAchievementListener> listener) override { listener_ = listener; }
    // Ready at once with the game's catalogue (settings.achievements); else the server's ids are read.
    void LoadAchievementData() override;
    void GetAllAchievements(AchievementsCallback done) override;
    void GetUserAchievements(AchievementsCallback done) override;
    void ReachAchievement(const std::string& displayId) override;
    void ShowAchievementPage() override;

    void SetConnectVisible(bool visible) override { connectVisible_ = visible; }
    void OpenStoreUpdate(const std::string& appId, const std::string& storePageUrl, std::function<void(bool)> done) override;

    // IPlatformScreens: the login and gate screens and the achievement page, drawn by the game.
    std::optional<PlatformLoginPrompt> PendingLogin() const override;
    std::optional<std::string> SubmitNickname(const std::string& nickname) override;
    void CancelLogin() override;
    bool GatePending() const override { return gatePending_; }
    void AnswerAgeGate(bool enter) override;
    std::optional<std::vector<PlatformAchievement>> AchievementPage() const override;
    void CloseAchievementPage() override { pageOpen_ = false; }
    bool ConnectVisible() const override { return connectVisible_; }

    // Portraits: upload the player's (PNG or JPEG, at most 128 KiB) and get its address; fetch any
    // board row's by its address, decoded.
    using PortraitCallback = std::function<void(std::optional<std::string> avatar, std::optional<PlatformError>)>;
    void UploadPortrait(std::string pictureBytes, PortraitCallback done);
    // Uploads the player's portrait unless the server already has these very bytes for this account, so
    // a start with the same portrait sends nothing. `done(uploaded, error)`.
    using SyncCallback = std::function<void(bool uploaded, std::optional<PlatformError>)>;
    void SyncPortrait(std::string pictureBytes, SyncCallback done);
    using PictureCallback = std::function<void(std::optional<ImageDownload>, std::optional<PlatformError>)>;
    void FetchPortrait(const std::string& avatarUrl, PictureCallback done);

    const std::string& ServerUrl() const { return serverUrl_; }
    std::optional<PlatformUser> CurrentUser() const;
    bool IsInitialised() const { return initialised_; }

private:
    using Answer = std::function<void(const HttpResult<HttpResponse>&)>;
    // One request to the server; `authorised` adds the account token. The answer is dropped when this
    // object is gone by then.
    void Request(HttpRequest::Method method, const std::string& path, std::string body, bool authorised, Answer answer,
                 const std::string& contentType = "application/json", std::optional<HttpLimits> limits = std::nullopt);
    // The account ready for use: checked with the server, or made when there is none or it is void.
    void EnsureAccount(std::function<void(std::optional<PlatformError>)> done);
    void CreateAccount(std::function<void(std::optional<PlatformError>)> done);
    void FinishLogin(const std::string& nickname, LoginCallback done);
    // A refused token: the account is void at this server and a new one is made at the next login.
    void DropAccount();
    void SaveAccount();
    void ReportGate(int code, const std::string& message);
    PlatformAchievement Named(const std::string& id, bool reached) const;
    void FetchReached(std::function<void(std::optional<PlatformError>)> done);

    std::string serverUrl_;
    HttpClient& http_;
    HttpPlatformSettings settings_;
    UrlOpener opener_;
    ServerAccountFile accountFile_;
    std::optional<ServerAccount> account_;
    std::string lastNickname_;  // of an account the server no longer knows: the next login's suggestion
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    bool initialised_ = false;
    bool loggedIn_ = false;
    std::optional<LoginCallback> pendingLogin_;
    GateCallback gateHandler_;
    bool gatePending_ = false;
    std::weak_ptr<IAchievementListener> listener_;
    std::vector<std::string> catalogue_;  // the server's achievement ids, once loaded
    std::set<std::string> reached_;
    std::map<std::string, int> reaching_;  // achievements on their way to the server: how many calls wait
    bool pageOpen_ = false;
    bool connectVisible_ = false;
    DelayedCalls calls_;
};

}  // namespace fm
