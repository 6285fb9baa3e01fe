#pragma once
// The stand-in of the game-platform SDK for a desktop build without a platform. One local account, kept
// in the data folder with the nickname the player chose, so a second start finds the saved login; an age
// gate that reports the configured code; local leaderboards and achievements kept beside the account.
// Answers come after the settings' delay (0: inside the call), on the main thread; any operation can be
// made to fail with a code and a message. Without a data folder nothing is kept past the program run.
//
// The game draws the platform's screens from the state here: the login screen while PendingLogin()
// (SubmitNickname / CancelLogin), the gate's screen while GatePending() (AnswerAgeGate), the achievement
// page while AchievementPage() has a value (CloseAchievementPage) and the connect entry while
// ConnectVisible().
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "sdk/DelayedCalls.h"
#include "sdk/IPlatformSdk.h"
#include "sdk/LocalJsonFile.h"
#include "sdk/LocalLeaderboard.h"
#include "sdk/LocalPlatformSettings.h"
#include "sdk/PlatformErrors.h"
#include "sdk/PlatformScreens.h"
#include "sdk/UrlOpener.h"

namespace fm {

class LocalPlatformSdk : public IPlatformSdk, public IPlatformScreens {
public:
    static constexpr const char* kLocalObjectId = "local-player";
    // Error codes of the stand-in itself.
    static constexpr int kNotInitialised = PlatformErrorCode::kNotInitialised;
    static constexpr int kNotLoggedIn = PlatformErrorCode::kNotLoggedIn;
    static constexpr int kLoginCancelled = PlatformErrorCode::kLoginCancelled;

    explicit LocalPlatformSdk(std::filesystem::path dataDir = {}, LocalPlatformSettings settings = {},
                              UrlOpener opener = SystemUrlOpener());

    void Init(const std::string& clientId, const std::string& clientToken, const std::string& serverUrl) override;
    void GetCurrentUser(UserCallback done) override;
    void Login(LoginCallback done) override;
    void Logout() override;
    bool IsLoggedIn() const override { return loggedIn_; }

    void InitAgeGate(const std::string& gameId, bool showSwitchAccount, GateCallback handler) override;
    void StartAgeGate(const std::string& objectId, bool isPlatformUser) override;
    void EnterGame() override;
    void LeaveGame() override;

    void UpdateStatistics(const std::map<std::string, int64_t>& values, bool overwrite, DoneCallback done) override;
    void GetLeaderboard(const LeaderboardQuery& query, LeaderboardCallback done) override;

    void SetAchievementListener(std::shared_ptr<IAchievementListener> listener) override { achievementListener_ = listener; }
    void LoadAchievementData() override;
    void GetAllAchievements(AchievementsCallback done) override;
    void GetUserAchievements(AchievementsCallback done) override;
    void ReachAchievement(const std::string& displayId) override;
    void ShowAchievementPage() override;

    void SetConnectVisible(bool visible) override { connectVisible_ = visible; }
    void OpenStoreUpdate(const std::string& appId, const std::string& storePageUrl, std::function<void(bool)> done) override;

    // The screens (IPlatformScreens); the page lists every achievement of the catalogue and every reached one.
    using LoginPrompt = PlatformLoginPrompt;
    std::optional<LoginPrompt> PendingLogin() const override;
    std::optional<std::string> SubmitNickname(const std::string& nickname) override;
    void CancelLogin() override;
    bool GatePending() const override { return gatePending_; }
    void AnswerAgeGate(bool enter) override;
    std::optional<std::vector<PlatformAchievement>> AchievementPage() const override;
    void CloseAchievementPage() override { pageOpen_ = false; }
    bool ConnectVisible() const override { return connectVisible_; }
    bool IsInitialised() const { return initialised_; }
    std::optional<PlatformUser> CurrentUser() const;
    LocalPlatformSettings& Settings() { return settings_; }

private:
    void Answer(std::function<void()> call) { calls_.After(settings_.delay, std::move(call)); }
    void LoadAccount();
    void SaveAccount();
    void LogIn(const std::string& nickname);
    void ReportGate(int code, const std::string& message);
    std::vector<PlatformAchievement> AllAchievements() const;
    void SaveReached();

    std::filesystem::path dataDir_;
    LocalPlatformSettings settings_;
    UrlOpener opener_;
    LocalJsonFile accountFile_;
    LocalJsonFile achievementFile_;
    LocalLeaderboard board_;

    bool initialised_ = false;
    bool loggedIn_ = false;
    std::string nickname_;
    std::optional<LoginCallback> pendingLogin_;
    GateCallback gateHandler_;
    bool gatePending_ = false;
    std::set<std::string> reached_;
    std::weak_ptr<IAchievementListener> achievementListener_;
    bool pageOpen_ = false;
    bool connectVisible_ = false;
    DelayedCalls calls_;
    DelayedCalls playLimit_;
};

}  // namespace fm
