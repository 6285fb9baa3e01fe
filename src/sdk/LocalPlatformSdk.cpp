/*
 * Answers the game's platform calls from local state: the settings decide whether an operation
 * fails, the account, achievement and board files supply the data, and Answer delivers the result.
 * Operations such as Login and UpdateStatistics change and save state during the call and capture
 * the outcome for the answer. An interactive login or gate instead stays pending until
 * SubmitNickname, CancelLogin or AnswerAgeGate resumes it. Login needs Init first, and gate
 * reports reach the game only through the handler given to InitAgeGate.
 */
#include "sdk/LocalPlatformSdk.h"

#include "engine/Log.h"
#include "engine/TextTable.h"
#include "sdk/Nickname.h"

namespace fm {
namespace {

// A data folder "data" gives data/platform/account.json. An empty folder gives a file without a
// path, which loads as absent and saves successfully, so the callers need no special case.
LocalJsonFile FileIn(const std::filesystem::path& dataDir, const char* name) {
    return dataDir.empty() ? LocalJsonFile() : LocalJsonFile(dataDir / "platform" / name);
}

}  // namespace

LocalPlatformSdk::LocalPlatformSdk(std::filesystem::path dataDir, LocalPlatformSettings settings, UrlOpener opener)
    : dataDir_(std::move(dataDir)),
      settings_(std::move(settings)),
      opener_(std::move(opener)),
      accountFile_(FileIn(dataDir_, "account.json")),
      achievementFile_(FileIn(dataDir_, "achievements.json")),
      board_(FileIn(dataDir_, "leaderboard.json")) {
    // The file members are built from dataDir_, not from the moved-from parameter, so dataDir_
    // must stay declared before them in the class.
    LoadAccount();
}

void LocalPlatformSdk::LoadAccount() {
    if (auto account = accountFile_.Load()) {
        if (account->contains("nickname") && (*account)["nickname"].is_string()) nickname_ = (*account)["nickname"];
        // A saved login counts only together with a nickname; without one the player starts logged
        // out whatever the flag says.
        loggedIn_ = !nickname_.empty() && account->value("loggedIn", false) == true;
    }
    // Entries that are not strings are skipped, and the next SaveReached writes the list without
    // them.
    if (auto saved = achievementFile_.Load(); saved && saved->contains("reached") && (*saved)["reached"].is_array())
        for (auto& id : (*saved)["reached"])
            if (id.is_string()) reached_.insert(id.get<std::string>());
}

void LocalPlatformSdk::SaveAccount() { accountFile_.Save({{"nickname", nickname_}, {"loggedIn", loggedIn_}}); }

void LocalPlatformSdk::SaveReached() { achievementFile_.Save({{"reached", reached_}}); }

std::optional<PlatformUser> LocalPlatformSdk::CurrentUser() const {
    if (!loggedIn_) return std::nullopt;
    return PlatformUser{kLocalObjectId, nickname_};
}

void LocalPlatformSdk::Init(const std::string&, const std::string&, const std::string&) {
    // The client token is a secret of the real platform; the stand-in neither needs nor logs it.
    initialised_ = true;
    Log::Info("platform: local stand-in ready");
}

void LocalPlatformSdk::GetCurrentUser(UserCallback done) {
    // A configured failure looks the same to the caller as nobody being logged in: both answer
    // without a user. The user is taken now, so a logout during the delay does not change the
    // answer.
    const PlatformError* failure = settings_.Failure(LocalPlatformSettings::kCurrentUser);
    std::optional<PlatformUser> user = failure ? std::nullopt : CurrentUser();
    Answer([done = std::move(done), user] { done(user); });
}

void LocalPlatformSdk::Login(LoginCallback done) {
    // Checked before the configured failures, so a login ahead of Init reports kNotInitialised
    // even when the settings make logins fail.
    if (!initialised_) {
        Answer([done = std::move(done)] { done(std::nullopt, PlatformError{kNotInitialised, Text("platform.notInitialised")}); });
        return;
    }
    if (const PlatformError* failure = settings_.Failure(LocalPlatformSettings::kLogin)) {
        PlatformError e = *failure;
        Answer([done = std::move(done), e] { done(std::nullopt, e); });
        return;
    }
    if (settings_.interactiveLogin) {
        if (pendingLogin_) CancelLogin();  // a second login replaces the first, which hears a cancel
        pendingLogin_ = std::move(done);
        return;
    }
    // The saved nickname wins over the default, so a login after a logout brings back the same
    // name.
    LogIn(nickname_.empty() ? settings_.defaultNickname : nickname_);
    // LogIn has just set loggedIn_, so CurrentUser has a value here.
    PlatformUser user = *CurrentUser();
    Answer([done = std::move(done), user] { done(user, std::nullopt); });
}

void LocalPlatformSdk::LogIn(const std::string& nickname) {
    nickname_ = nickname;
    loggedIn_ = true;
    SaveAccount();
}

std::optional<LocalPlatformSdk::LoginPrompt> LocalPlatformSdk::PendingLogin() const {
    if (!pendingLogin_) return std::nullopt;
    return LoginPrompt{nickname_.empty() ? settings_.defaultNickname : nickname_};
}

// Returns the problem text and leaves the login pending when the name is refused, so the player
// can correct it and try again. An empty result means the name was accepted; the login callback
// then hears about it through Answer.
std::optional<std::string> LocalPlatformSdk::SubmitNickname(const std::string& typed) {
    if (!pendingLogin_) return Text("platform.noLoginPending");
    std::string nickname = TrimNickname(typed);
    if (auto problem = NicknameProblem(nickname)) return problem;
    // The callback is taken out and the pending login cleared before answering. With a delay of 0
    // the callback runs inside Answer, and a new Login it starts must not be wiped by a later
    // reset.
    LoginCallback done = std::move(*pendingLogin_);
    pendingLogin_.reset();
    LogIn(nickname);
    PlatformUser user = *CurrentUser();
    Answer([done = std::move(done), user] { done(user, std::nullopt); });
    return std::nullopt;
}

void LocalPlatformSdk::CancelLogin() {
    if (!pendingLogin_) return;
    LoginCallback done = std::move(*pendingLogin_);
    pendingLogin_.reset();
    Answer([done = std::move(done)] { done(std::nullopt, PlatformError{kLoginCancelled, Text("platform.loginCancelled")}); });
}

void LocalPlatformSdk::Logout() {
    // Only the flag and the play limit change; answers already waiting in calls_ still arrive.
    loggedIn_ = false;
    playLimit_.CancelAll();
    SaveAccount();  // the nickname stays as the next login's suggestion
}

void LocalPlatformSdk::InitAgeGate(const std::string&, bool, GateCallback handler) { gateHandler_ = std::move(handler); }

void LocalPlatformSdk::StartAgeGate(const std::string&, bool) {
    if (settings_.interactiveGate) {
        gatePending_ = true;
        return;
    }
    // Code and message are copied now, while ReportGate looks up the handler when the answer runs.
    int code = settings_.gateCode;
    std::string message = settings_.gateMessage;
    Answer([this, code, message] { ReportGate(code, message); });
}

void LocalPlatformSdk::AnswerAgeGate(bool enter) {
    if (!gatePending_) return;
    // Cleared first, so a handler that runs inside Answer and starts the gate again leaves it
    // pending.
    gatePending_ = false;
    if (enter) Answer([this] { ReportGate(kGatePassed, settings_.gateMessage); });
    else Answer([this] { ReportGate(kGateExit, Text("platform.gateExited")); });
}

void LocalPlatformSdk::ReportGate(int code, const std::string& message) {
    if (gateHandler_) gateHandler_(code, message);
}

// With playLimitSeconds at 60, kGateLeave is reported 60 seconds of frame time after this call,
// unless LeaveGame or Logout comes first. The timer has its own DelayedCalls so that cancelling it
// does not drop other answers.
void LocalPlatformSdk::EnterGame() {
    if (settings_.playLimitSeconds > 0)
        playLimit_.After(settings_.playLimitSeconds, [this] { ReportGate(kGateLeave, Text("platform.playTimeUsedUp")); });
}

void LocalPlatformSdk::LeaveGame() { playLimit_.CancelAll(); }

void LocalPlatformSdk::UpdateStatistics(const std::map<std::string, int64_t>& values, bool overwrite, DoneCallback done) {
    std::optional<PlatformError> error;
    // A configured failure comes before the login check. One value that cannot be saved does not
    // stop the loop: the remaining statistics are still submitted, and the whole update reports an
    // error.
    if (const PlatformError* failure = settings_.Failure(LocalPlatformSettings::kUpdateStatistics)) error = *failure;
    else if (!loggedIn_) error = PlatformError{kNotLoggedIn, Text("platform.notLoggedIn")};
    else
        for (auto& [statistic, value] : values)
            if (!board_.Submit(statistic, kLocalObjectId, value, overwrite)) error = PlatformError{PlatformErrorCode::kBoardNotSaved, Text("platform.boardNotSaved")};
    Answer([done = std::move(done), error] { if (done) done(error); });
}

void LocalPlatformSdk::GetLeaderboard(const LeaderboardQuery& query, LeaderboardCallback done) {
    if (const PlatformError* failure = settings_.Failure(LocalPlatformSettings::kLeaderboard)) {
        PlatformError e = *failure;
        Answer([done = std::move(done), e] { done({}, e); });
        return;
    }
    // No login is required to read the board; the player's row takes the current nickname_, which
    // outlives a logout.
    std::vector<LeaderboardEntry> entries =
        board_.Query(query, LocalBoardUser{kLocalObjectId, nickname_, settings_.playerAvatar}, settings_.rivals);
    Answer([done = std::move(done), entries = std::move(entries)] { done(entries, std::nullopt); });
}

void LocalPlatformSdk::LoadAchievementData() {
    std::optional<PlatformError> error;
    if (const PlatformError* failure = settings_.Failure(LocalPlatformSettings::kAchievementInit)) error = *failure;
    Answer([this, error] {
        // The listener is held weakly and looked up only when the answer runs, so one destroyed
        // during the delay is skipped.
        auto listener = achievementListener_.lock();
        if (!listener) return;
        if (error) listener->OnAchievementSDKInitFail(*error);
        else listener->OnAchievementSDKInitSuccess();
    });
}

// Joins the catalogue with the reached set, which alone decides fullReached. With a and b in the
// catalogue and b and c reached, the result is a not reached, b reached, then c appended with its
// id as name and an empty description.
std::vector<PlatformAchievement> LocalPlatformSdk::AllAchievements() const {
    std::vector<PlatformAchievement> all = settings_.achievements;
    for (auto& a : all) a.fullReached = reached_.count(a.displayId) > 0;
    for (const std::string& id : reached_) {
        bool listed = false;
        for (auto& a : all) listed = listed || a.displayId == id;
        if (!listed) all.push_back({id, id, "", true});
    }
    return all;
}

void LocalPlatformSdk::GetAllAchievements(AchievementsCallback done) {
    if (const PlatformError* failure = settings_.Failure(LocalPlatformSettings::kAllAchievements)) {
        PlatformError e = *failure;
        Answer([done = std::move(done), e] { done({}, e); });
        return;
    }
    Answer([done = std::move(done), all = AllAchievements()] { done(all, std::nullopt); });
}

void LocalPlatformSdk::GetUserAchievements(AchievementsCallback done) {
    std::optional<PlatformError> error;
    if (const PlatformError* failure = settings_.Failure(LocalPlatformSettings::kUserAchievements)) error = *failure;
    else if (!loggedIn_) error = PlatformError{kNotLoggedIn, Text("platform.notLoggedIn")};
    std::vector<PlatformAchievement> mine;
    if (!error)
        for (auto& a : AllAchievements())
            if (a.fullReached) mine.push_back(a);
    Answer([done = std::move(done), mine, error] { done(error ? std::vector<PlatformAchievement>{} : mine, error); });
}

// Reaching the same id again leaves the set unchanged but still saves and notifies the listener.
// An id outside the catalogue is accepted and reported with its id as name.
void LocalPlatformSdk::ReachAchievement(const std::string& displayId) {
    std::optional<PlatformError> error;
    if (const PlatformError* failure = settings_.Failure(LocalPlatformSettings::kReach)) error = *failure;
    else if (!loggedIn_) error = PlatformError{kNotLoggedIn, Text("platform.notLoggedIn")};
    PlatformAchievement reached{displayId, displayId, "", true};
    if (!error) {
        reached_.insert(displayId);
        SaveReached();
        for (auto& a : settings_.achievements)
            if (a.displayId == displayId) reached = {a.displayId, a.name, a.description, true};
    }
    // The achievement is captured by value because the listener gets a pointer to it, which is
    // valid only during that call.
    Answer([this, reached, error] {
        auto listener = achievementListener_.lock();
        if (!listener) return;
        if (error) listener->OnAchievementStatusUpdate(nullptr, error);
        else listener->OnAchievementStatusUpdate(&reached, std::nullopt);
    });
}

void LocalPlatformSdk::ShowAchievementPage() {
    pageOpen_ = true;
    Log::Info("platform: achievement page open");
}

std::optional<std::vector<PlatformAchievement>> LocalPlatformSdk::AchievementPage() const {
    if (!pageOpen_) return std::nullopt;
    return AllAchievements();
}

void LocalPlatformSdk::OpenStoreUpdate(const std::string& appId, const std::string& storePageUrl, std::function<void(bool)> done) {
    // A desktop has no store app: only the store page in a browser is left.
    bool failed = settings_.Failure(LocalPlatformSettings::kStore) != nullptr;
    // The order matters: a configured failure, an empty address or a missing opener ends the test
    // before a browser is started. The page opens during the call; only the report to the caller
    // waits for the delay.
    bool opened = !failed && !storePageUrl.empty() && opener_ && opener_(storePageUrl);
    Answer([done = std::move(done), opened] { if (done) done(opened); });
}

}  // namespace fm
