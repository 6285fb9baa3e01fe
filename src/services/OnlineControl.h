#pragma once
// The game's gateway to the game-platform SDK. At start it runs one chain: platform start-up, the privacy
// consent on the first start, the saved login or the login, the age gate, and then the home menu with
// the player marked as logged in. The platform is reached only through IPlatformSdk; the build carries
// the local stand-in, which logs the player in at once.
// Not here yet (they do nothing): the update check at the game server, the leaderboard and the
// achievement reports.
#include <memory>
#include <string>

#include "data/SingleBehaviour.h"
#include "engine/Task.h"
#include "sdk/IPlatformSdk.h"

namespace fm {

class OnlineControl : public SingleBehaviour<OnlineControl> {
public:
    std::string ObjectId;
    bool isNewLogin = false;

    OnlineControl();

    IPlatformSdk& Sdk() { return *sdk_; }
    // Replaces the platform (tests, a real platform build). Call before Init.
    void SetSdk(std::unique_ptr<IPlatformSdk> sdk) { sdk_ = std::move(sdk); }

    void Init();
    // The privacy notice was agreed to: kept, and the start goes on to the login.
    void OnPrivacyAgreed();
    void CheckLogin();
    void ShowLogin();
    void LoginSuccess(const std::string& objectId);
    void LoginFail();
    void InitAntiAddiction();
    void OnAgeGateResult(int code, const std::string& message);
    void AntEnterGame();
    void AntLeaveGame();

    void ShowConnect();
    void HideConnect();
    void ShowAchievementPage();

    // Achievement reports (they do nothing until the achievements arrive).
    void UpdateScoreAch(int score) {}
    void UpdateComboCountAch(int count) {}
    void UpdateComboRewardCountAch(int count) {}
    void UpdateComboRewardScoreAch(int score) {}
    void UpdateStoryAch(int storyProgress) {}
    void UpdateVideoCountAch(int count) {}
    // The lowest score on the leaderboard; 0 while there is none.
    Task<int> GetMinRankingResult() { co_return 0; }
    void UpdateUserRanking(int value) {}

private:
    void ContinueStart();
    std::unique_ptr<IPlatformSdk> sdk_;
};

}  // namespace fm
