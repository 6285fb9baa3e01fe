/*
 * Talks to a game server over HTTP for accounts, leaderboards, achievements and portraits. Calls
 * to that server go through Request, which adds the account token and drops answers that arrive
 * after this object is gone; the image download has its own path with the same guard. A login
 * first makes sure an account exists, then sets its nickname, then marks it logged in and saves
 * it. When the server no longer accepts the account, DropAccount forgets it and later calls see a
 * logged-out player. Callbacks that need no server run through calls_ with a delay of 0, inside
 * the call itself.
 */
#include "sdk/HttpPlatformSdk.h"

#include "sdk/ReplayUpload.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/TextTable.h"
#include "sdk/Nickname.h"
#include "sdk/PlatformErrors.h"
#include "sdk/ServerErrors.h"

namespace fm {
namespace {

using json = nlohmann::json;

constexpr size_t kMaxPortraitBytes = 128 * 1024;
constexpr int kMaxBoardRows = 200;      // the server's bound on one read
constexpr int kMaxBoardSkip = 1000000;  // and on its skip

// Statistic names and achievement ids go into the path: only the characters the server's names have.
bool IsServerName(const std::string& name) {
    // The name is joined to the path unescaped, so a slash or question mark would change which
    // address is asked. The ranges are spelled out because isalnum depends on the locale.
    if (name.empty() || name.size() > 32) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The false argument makes the parser return a discarded value instead of throwing. Arrays and
// bare values are refused too, so callers can look up keys without testing the type again.
std::optional<json> JsonOf(const HttpResponse& response) {
    json parsed = json::parse(response.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// The contains test must come first: on a const object, operator[] with a missing key is undefined
// behaviour.
bool IsString(const json& object, const char* key) { return object.contains(key) && object[key].is_string(); }
bool IsInteger(const json& object, const char* key) { return object.contains(key) && object[key].is_number_integer(); }

// The type is judged by the leading bytes, not by a file name; null means neither PNG nor JPEG,
// and UploadPortrait refuses the picture.
const char* PictureType(const std::string& bytes) {
    if (bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return "image/png";
    if (bytes.size() > 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return "image/jpeg";
    return nullptr;
}

// FNV-1a over the picture: stable from build to build, so a kept digest still matches the same bytes.
std::string DigestOf(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    // The bytes are taken as unsigned; a signed char above 0x7F would extend its sign into the
    // upper bits and change the hash.
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

HttpPlatformSdk::HttpPlatformSdk(std::string serverUrl, std::filesystem::path dataDir, HttpClient& http,
                                 HttpPlatformSettings settings, UrlOpener opener)
    : serverUrl_(std::move(serverUrl)),
      http_(http),
      settings_(std::move(settings)),
      opener_(std::move(opener)),
      accountFile_(dataDir) {
    // The slash comes before the load because this exact string is also what the account file is
    // saved and forgotten under. With it, an address ending in "api" and the path "me" join as
    // "api/me".
    if (!serverUrl_.empty() && serverUrl_.back() != '/') serverUrl_ += '/';
    account_ = accountFile_.Load(serverUrl_);
    // A kept account alone is not a login: after Logout it is still kept with loggedIn false, and
    // a fresh one has no nickname yet.
    loggedIn_ = account_ && account_->loggedIn && !account_->nickname.empty();
}

// Answers still on their way hold a weak reference to this flag and test it, so none of them
// reaches the destroyed object.
HttpPlatformSdk::~HttpPlatformSdk() { *alive_ = false; }

// Sends one request and hands its result to answer. When authorised is set but there is no
// account, the request goes out without a token and the server decides.
void HttpPlatformSdk::Request(HttpRequest::Method method, const std::string& path, std::string body, bool authorised,
                              Answer answer, const std::string& contentType, std::optional<HttpLimits> limits) {
    HttpRequest request;
    request.method = method;
    request.url = serverUrl_ + path;
    request.limits = limits.value_or(settings_.limits);
    if (method != HttpRequest::Method::Get) {
        request.body = std::move(body);
        request.headers.push_back({"Content-Type", contentType});
    }
    if (authorised && account_)
        request.headers.push_back({"Authorization", "Bearer " + account_->token.Reveal(), true});
    std::weak_ptr<bool> alive = alive_;
    http_.Send(std::move(request)).Then([alive, answer = std::move(answer)](const HttpResult<HttpResponse>& result) {
        // The lock fails once the flag is released, and the value is false if another holder keeps
        // it alive past the destructor; in both cases the answer is dropped and the caller's
        // callback never runs.
        if (auto a = alive.lock(); a && *a) answer(result);
    });
}

std::optional<PlatformUser> HttpPlatformSdk::CurrentUser() const {
    if (!loggedIn_ || !account_) return std::nullopt;
    return PlatformUser{account_->objectId, account_->nickname};
}

void HttpPlatformSdk::SaveAccount() {
    if (account_) accountFile_.Save(serverUrl_, *account_);
}

// Forgets the account in memory and on disk together, so that the next login finds none and
// EnsureAccount makes one. A second call does nothing, which lets several requests fail with the
// same cause.
void HttpPlatformSdk::DropAccount() {
    if (!account_) return;
    Log::Info("platform: the server no longer knows this device's account; a new one is made at the next login");
    // The nickname stays as the next login's suggestion.
    std::string nickname = account_->nickname;
    account_.reset();
    loggedIn_ = false;
    reached_.clear();  // they were that account's
    accountFile_.Forget(serverUrl_);
    lastNickname_ = nickname;
}

void HttpPlatformSdk::Init(const std::string&, const std::string&, const std::string&) {
    initialised_ = true;
    Log::Info("platform: game server {}", RedactUrl(serverUrl_));
}

// Only a 401 ends the saved login here. When the server is away or answers with another error,
// done still gets the saved user, so an outage does not log the player out. After DropAccount the
// same last line yields nullopt.
void HttpPlatformSdk::GetCurrentUser(UserCallback done) {
    if (!CurrentUser()) {
        calls_.After(0, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    Request(HttpRequest::Method::Get, "me", "", true, [this, done = std::move(done)](const HttpResult<HttpResponse>& r) {
        if (r) {
            auto me = JsonOf(r.Value());
            if (me && IsString(*me, "nickname") && !(*me)["nickname"].get<std::string>().empty() && account_) {
                account_->nickname = (*me)["nickname"].get<std::string>();
                SaveAccount();
            }
            // A server that has no portrait for the account gets it again at the next sync.
            if (me && IsString(*me, "avatar") && (*me)["avatar"].get<std::string>().empty() && account_ &&
                !account_->portraitDigest.empty()) {
                // SyncPortrait skips the upload while the kept digest matches, so the digest has
                // to be cleared for the picture to be sent again.
                account_->portraitDigest.clear();
                SaveAccount();
            }
        } else if (r.Error().kind == HttpError::Kind::Status && r.Error().status == 401) {
            DropAccount();
        } else {
            Log::Info("platform: the game server did not answer; the saved login stands");
        }
        done(CurrentUser());
    });
}

std::optional<PlatformLoginPrompt> HttpPlatformSdk::PendingLogin() const {
    if (!pendingLogin_) return std::nullopt;
    std::string saved = account_ ? account_->nickname : lastNickname_;
    return PlatformLoginPrompt{saved.empty() ? settings_.defaultNickname : saved};
}

// Interactive logins only park the callback here; SubmitNickname or CancelLogin finishes them.
// Otherwise the login runs at once with the account's nickname, then the one kept from a dropped
// account, then the default.
void HttpPlatformSdk::Login(LoginCallback done) {
    if (!initialised_) {
        calls_.After(0, [done = std::move(done)] {
            done(std::nullopt, PlatformError{PlatformErrorCode::kNotInitialised, Text("platform.notInitialised")});
        });
        return;
    }
    if (settings_.interactiveLogin) {
        if (pendingLogin_) CancelLogin();  // a second login replaces the first, which hears a cancel
        pendingLogin_ = std::move(done);
        return;
    }
    std::string nickname = account_ && !account_->nickname.empty() ? account_->nickname
                           : !lastNickname_.empty()                ? lastNickname_
                                                                   : settings_.defaultNickname;
    FinishLogin(nickname, std::move(done));
}

// Returns the text to show when the name is refused and leaves the login pending, so the player
// can try again. A nullopt means only that the name was accepted for sending; the outcome of the
// login goes to the callback.
std::optional<std::string> HttpPlatformSdk::SubmitNickname(const std::string& typed) {
    if (!pendingLogin_) return Text("platform.noLoginPending");
    std::string nickname = TrimNickname(typed);
    if (auto problem = NicknameProblem(nickname)) return problem;
    LoginCallback done = std::move(*pendingLogin_);
    pendingLogin_.reset();
    FinishLogin(nickname, std::move(done));
    return std::nullopt;
}

void HttpPlatformSdk::CancelLogin() {
    if (!pendingLogin_) return;
    LoginCallback done = std::move(*pendingLogin_);
    // calls_ answers inside this call, so the slot must be empty by then; a callback that logs in
    // again would otherwise find the old login still pending.
    pendingLogin_.reset();
    calls_.After(0, [done = std::move(done)] {
        done(std::nullopt, PlatformError{PlatformErrorCode::kLoginCancelled, Text("platform.loginCancelled")});
    });
}

// Works in three steps: ensure an account, set its nickname if it differs, then mark the login and
// save. The callback is shared because several lambdas may end the login, and each path through
// them calls it once.
void HttpPlatformSdk::FinishLogin(const std::string& nickname, LoginCallback done) {
    auto shared = std::make_shared<LoginCallback>(std::move(done));
    EnsureAccount([this, nickname, shared](std::optional<PlatformError> error) {
        if (error) {
            (*shared)(std::nullopt, error);
            return;
        }
        // EnsureAccount reports success only with account_ set, and the nickname answer tests it
        // again, so this lambda can use it directly.
        auto loggedIn = [this, shared] {
            loggedIn_ = true;
            account_->loggedIn = true;
            SaveAccount();
            Log::Info("platform: logged in at the game server as {}", Log::ShortId(account_->objectId));
            (*shared)(CurrentUser(), std::nullopt);
        };
        if (account_->nickname == nickname) {
            loggedIn();
            return;
        }
        Request(HttpRequest::Method::Put, "me/nickname", json{{"nickname", nickname}}.dump(), true,
                [this, shared, loggedIn, nickname](const HttpResult<HttpResponse>& r) {
                    if (!r) {
                        if (r.Error().status == 401) DropAccount();
                        (*shared)(std::nullopt, PlatformErrorOf(r.Error()));
                        return;
                    }
                    auto me = JsonOf(r.Value());
                    if (!me || !IsString(*me, "nickname") || !account_) {
                        (*shared)(std::nullopt, UnreadableAnswer());
                        return;
                    }
                    account_->nickname = (*me)["nickname"].get<std::string>();
                    loggedIn();
                });
    });
}

// Asks the server whether the kept account still exists. A 401 replaces it with a new one; another
// failure is passed on and keeps the account, so an outage does not cost the player an identity.
void HttpPlatformSdk::EnsureAccount(std::function<void(std::optional<PlatformError>)> done) {
    if (!account_) {
        CreateAccount(std::move(done));
        return;
    }
    Request(HttpRequest::Method::Get, "me", "", true, [this, done = std::move(done)](const HttpResult<HttpResponse>& r) {
        if (!r && r.Error().kind == HttpError::Kind::Status && r.Error().status == 401) {
            DropAccount();
            CreateAccount(done);
            return;
        }
        if (!r) {
            done(PlatformErrorOf(r.Error()));
            return;
        }
        auto me = JsonOf(r.Value());
        if (!me || !IsString(*me, "objectId") || !IsString(*me, "nickname") || !account_) {
            done(UnreadableAnswer());
            return;
        }
        account_->objectId = (*me)["objectId"].get<std::string>();
        account_->nickname = (*me)["nickname"].get<std::string>();
        done(std::nullopt);
    });
}

// The id comes in the body and the token in a header; both must be there, and the token well
// formed, before anything is stored.
void HttpPlatformSdk::CreateAccount(std::function<void(std::optional<PlatformError>)> done) {
    Request(HttpRequest::Method::Post, "accounts", "", false, [this, done = std::move(done)](const HttpResult<HttpResponse>& r) {
        if (!r) {
            done(PlatformErrorOf(r.Error()));
            return;
        }
        auto made = JsonOf(r.Value());
        const std::string* token = r.Value().Header("x-account-token");
        if (!made || !IsString(*made, "objectId") || !token || !IsAccountToken(*token)) {
            done(UnreadableAnswer());
            return;
        }
        account_ = ServerAccount{(*made)["objectId"].get<std::string>(), Secret(*token), "", false, ""};
        // Saved at once, before the nickname is set, so a login that fails later still finds this
        // account instead of making another.
        SaveAccount();
        Log::Info("platform: device account {} made at the game server", Log::ShortId(account_->objectId));
        done(std::nullopt);
    });
}

void HttpPlatformSdk::Logout() {
    loggedIn_ = false;
    if (account_) {
        account_->loggedIn = false;
        SaveAccount();  // the account and its nickname stay for the next login
    }
}

void HttpPlatformSdk::InitAgeGate(const std::string&, bool, GateCallback handler) { gateHandler_ = std::move(handler); }

void HttpPlatformSdk::StartAgeGate(const std::string&, bool) {
    if (settings_.interactiveGate) {
        gatePending_ = true;
        return;
    }
    calls_.After(0, [this] { ReportGate(kGatePassed, Text("platform.gatePassed")); });
}

void HttpPlatformSdk::AnswerAgeGate(bool enter) {
    if (!gatePending_) return;
    gatePending_ = false;
    if (enter) calls_.After(0, [this] { ReportGate(kGatePassed, Text("platform.gatePassed")); });
    else calls_.After(0, [this] { ReportGate(kGateExit, Text("platform.gateExited")); });
}

void HttpPlatformSdk::ReportGate(int code, const std::string& message) {
    // Without an earlier InitAgeGate there is no handler and the result is dropped.
    if (gateHandler_) gateHandler_(code, message);
}

// Checks all values before sending the first request, so a bad name or number stops the whole
// batch. Once sent, the requests stand alone: with three statistics and one failure, the other two
// may be stored and done still gets the error.
void HttpPlatformSdk::UpdateStatistics(const std::map<std::string, int64_t>& values, bool overwrite, DoneCallback done) {
    auto fail = [this, &done](PlatformError error) {
        calls_.After(0, [done = std::move(done), error] { if (done) done(error); });
    };
    if (!loggedIn_) return fail({PlatformErrorCode::kNotLoggedIn, Text("platform.notLoggedIn")});
    for (auto& [statistic, value] : values) {
        if (!IsServerName(statistic)) return fail({PlatformErrorCode::kBoardNotSaved, Text("platform.badBoardName")});
        if (value < 0 || value > INT32_MAX) return fail({PlatformErrorCode::kBoardNotSaved, Text("platform.scoreOutOfRange")});
    }
    // Without this the counter below would start at 0, no request would go out and done would
    // never run.
    if (values.empty()) return fail({PlatformErrorCode::kBoardNotSaved, Text("platform.noScores")});

    // One request per statistic; done hears once, with the first failure if any.
    struct Progress {
        size_t left;
        std::optional<PlatformError> error;
        DoneCallback done;
    };
    auto progress = std::make_shared<Progress>(Progress{values.size(), std::nullopt, std::move(done)});
    for (auto& [statistic, value] : values) {
        json body{{"value", value}, {"overwrite", overwrite}};
        Request(HttpRequest::Method::Post, "leaderboard/" + statistic, body.dump(), true,
                [this, progress](const HttpResult<HttpResponse>& r) {
                    std::optional<PlatformError> error;
                    if (!r) {
                        error = PlatformErrorOf(r.Error());
                        // A lost login keeps its own error code so the caller can tell it from a
                        // board that was not saved; other failures are wrapped with the board's
                        // text.
                        if (error->code == PlatformErrorCode::kNotLoggedIn) DropAccount();
                        else error = PlatformError{PlatformErrorCode::kBoardNotSaved, TextFormat("platform.boardNotSavedBecause", error->message)};
                    } else if (auto answer = JsonOf(r.Value()); !answer || !IsInteger(*answer, "value")) {
                        error = PlatformError{PlatformErrorCode::kBoardNotSaved, TextFormat("platform.boardNotSavedBecause", UnreadableAnswer().message)};
                    }
                    if (error && !progress->error) progress->error = error;
                    // With three statistics, the answers take left to 2, 1 and 0, and the last one
                    // calls done. The first error is kept; later ones are not reported.
                    if (--progress->left == 0 && progress->done) progress->done(progress->error);
                });
    }
}

// The replay is an extra: if it cannot be compressed, or the input would be refused anyway, the
// call goes to UpdateStatistics, which either sends the bare value or reports the reason.
// overwrite is false there.
void HttpPlatformSdk::SubmitScoreWithReplay(const std::string& statistic, int64_t value, ScoreReplay replay, DoneCallback done) {
    auto body = MakeReplayUploadBody(value, replay.version, replay.text);
    if (!body || !loggedIn_ || !IsServerName(statistic) || value < 0 || value > INT32_MAX) {
        if (!body) Log::Error("leaderboard submission: the replay could not be compressed; the value goes alone");
        UpdateStatistics({{statistic, value}}, false, std::move(done));
        return;
    }
    Log::Info("leaderboard submission: {} with its replay ({} bytes, {} compressed)", value, replay.text.size(), body->bytes.size());
    HttpLimits limits = settings_.limits;
    // A replay body is larger than a plain value, so the total timeout is raised to the upload
    // time but never lowered: 10000 and 60000 give 60000, 90000 and 60000 keep 90000.
    limits.totalTimeoutMs = std::max(limits.totalTimeoutMs, settings_.uploadTimeoutMs);
    Request(HttpRequest::Method::Post, "leaderboard/" + statistic, std::move(body->bytes), true,
            [this, done = std::move(done)](const HttpResult<HttpResponse>& r) {
                std::optional<PlatformError> error;
                if (!r) {
                    error = PlatformErrorOf(r.Error());
                    if (error->code == PlatformErrorCode::kNotLoggedIn) DropAccount();
                    else error = PlatformError{PlatformErrorCode::kBoardNotSaved, TextFormat("platform.boardNotSavedBecause", error->message)};
                } else if (auto answer = JsonOf(r.Value()); !answer || !IsInteger(*answer, "value")) {
                    error = PlatformError{PlatformErrorCode::kBoardNotSaved, TextFormat("platform.boardNotSavedBecause", UnreadableAnswer().message)};
                }
                if (done) done(error);
            },
            body->contentType, limits);
}

// Boards can be read without a login; the token is added only for a logged-in player. A limit of
// 500 is cut to 200 and a skip of -5 becomes 0, while a limit of 0 or a skip past 1000000 gives an
// empty board with no error and no request.
void HttpPlatformSdk::GetLeaderboard(const LeaderboardQuery& query, LeaderboardCallback done) {
    if (!IsServerName(query.statistic)) {
        calls_.After(0, [done = std::move(done)] {
            done({}, PlatformError{PlatformErrorCode::kServerRefused, Text("platform.badBoardName")});
        });
        return;
    }
    if (query.limit <= 0 || query.skip > kMaxBoardSkip) {
        calls_.After(0, [done = std::move(done)] { done({}, std::nullopt); });
        return;
    }
    int skip = std::max(0, query.skip);
    int limit = std::min(query.limit, kMaxBoardRows);
    std::set<std::string> fields(query.selectedFields.begin(), query.selectedFields.end());
    std::string path = "leaderboard/" + query.statistic + "?skip=" + std::to_string(skip) + "&limit=" + std::to_string(limit);
    Request(HttpRequest::Method::Get, path, "", loggedIn_, [this, fields, done = std::move(done)](const HttpResult<HttpResponse>& r) {
        if (!r) {
            PlatformError error = PlatformErrorOf(r.Error());
            if (error.code == PlatformErrorCode::kNotLoggedIn) DropAccount();
            done({}, error);
            return;
        }
        auto answer = JsonOf(r.Value());
        if (!answer || !answer->contains("entries") || !(*answer)["entries"].is_array()) {
            done({}, UnreadableAnswer());
            return;
        }
        std::vector<LeaderboardEntry> entries;
        size_t skipped = 0;
        for (const json& row : (*answer)["entries"]) {
            // A row without a whole-number rank and value is counted and left out, so one bad row
            // does not lose the board.
            if (!row.is_object() || !IsInteger(row, "rank") || !IsInteger(row, "value")) {
                ++skipped;
                continue;
            }
            LeaderboardEntry entry;
            entry.rank = row["rank"].get<int>();
            entry.value = row["value"].get<int64_t>();
            if (IsString(row, "objectId")) entry.objectId = row["objectId"].get<std::string>();
            for (const char* field : {"nickname", "avatar"})
                if (fields.count(field) && IsString(row, field)) entry.userFields[field] = row[field].get<std::string>();
            entries.push_back(std::move(entry));
        }
        if (skipped) Log::Error("platform: {} unreadable rows of the board left out", skipped);
        // The caller's own best still being checked comes beside the rows, as a row of its own.
        if (answer->contains("pending") && (*answer)["pending"].is_object() && IsInteger((*answer)["pending"], "value") && account_) {
            LeaderboardEntry own;
            // The rank of -1 marks a row without a place; it is added last, so the list can hold
            // one row more than the limit.
            own.rank = -1;
            own.value = (*answer)["pending"]["value"].get<int64_t>();
            own.objectId = account_->objectId;
            own.pending = true;
            entries.push_back(std::move(own));
        }
        done(std::move(entries), std::nullopt);
    });
}

PlatformAchievement HttpPlatformSdk::Named(const std::string& id, bool reached) const {
    for (const PlatformAchievement& a : settings_.achievements)
        if (a.displayId == id) return {a.displayId, a.name, a.description, reached};
    return {id, id, "", reached};
}

void HttpPlatformSdk::LoadAchievementData() {
    // With the game's own catalogue the module is ready without the server: a failed start of the module
    // ends the game, and a server that is away for a while must not do that.
    if (!settings_.achievements.empty()) {
        calls_.After(0, [this] {
            if (auto listener = listener_.lock()) listener->OnAchievementSDKInitSuccess();
        });
        return;
    }
    Request(HttpRequest::Method::Get, "achievements", "", false, [this](const HttpResult<HttpResponse>& r) {
        std::optional<PlatformError> error;
        std::optional<json> answer;
        if (!r) error = PlatformErrorOf(r.Error());
        else if (answer = JsonOf(r.Value()); !answer || !answer->contains("achievements") || !(*answer)["achievements"].is_array())
            error = UnreadableAnswer();
        if (!error) {
            catalogue_.clear();
            for (const json& id : (*answer)["achievements"])
                if (id.is_string()) catalogue_.push_back(id.get<std::string>());
        }
        auto listener = listener_.lock();
        if (!listener) return;
        if (error) listener->OnAchievementSDKInitFail(*error);
        else listener->OnAchievementSDKInitSuccess();
    });
}

// The answer also refreshes the stored catalogue that AchievementPage lists. The reached marks
// come from reached_ as it stands; nothing is asked about the player here, so they can be behind
// until FetchReached has run.
void HttpPlatformSdk::GetAllAchievements(AchievementsCallback done) {
    Request(HttpRequest::Method::Get, "achievements", "", false, [this, done = std::move(done)](const HttpResult<HttpResponse>& r) {
        if (!r) return done({}, PlatformErrorOf(r.Error()));
        auto answer = JsonOf(r.Value());
        if (!answer || !answer->contains("achievements") || !(*answer)["achievements"].is_array()) return done({}, UnreadableAnswer());
        std::vector<PlatformAchievement> all;
        catalogue_.clear();
        for (const json& id : (*answer)["achievements"]) {
            if (!id.is_string()) continue;
            catalogue_.push_back(id.get<std::string>());
            all.push_back(Named(catalogue_.back(), reached_.count(catalogue_.back()) > 0));
        }
        done(std::move(all), std::nullopt);
    });
}

// Replaces the known set by the server's. The new set is built aside and moved in at the end, so a
// failed or unreadable answer leaves the old one.
void HttpPlatformSdk::FetchReached(std::function<void(std::optional<PlatformError>)> done) {
    if (!loggedIn_) {
        calls_.After(0, [done = std::move(done)] { done(PlatformError{PlatformErrorCode::kNotLoggedIn, Text("platform.notLoggedIn")}); });
        return;
    }
    Request(HttpRequest::Method::Get, "me/achievements", "", true, [this, done = std::move(done)](const HttpResult<HttpResponse>& r) {
        if (!r) {
            PlatformError error = PlatformErrorOf(r.Error());
            if (error.code == PlatformErrorCode::kNotLoggedIn) DropAccount();
            return done(error);
        }
        auto answer = JsonOf(r.Value());
        if (!answer || !answer->contains("achievements") || !(*answer)["achievements"].is_array()) return done(UnreadableAnswer());
        std::set<std::string> reached;
        // A missing reached field counts as false, and so does a text "true", because only the
        // JSON boolean compares equal.
        for (const json& a : (*answer)["achievements"])
            if (a.is_object() && IsString(a, "id") && a.value("reached", json(false)) == true) reached.insert(a["id"].get<std::string>());
        reached_ = std::move(reached);
        done(std::nullopt);
    });
}

void HttpPlatformSdk::GetUserAchievements(AchievementsCallback done) {
    FetchReached([this, done = std::move(done)](std::optional<PlatformError> error) {
        if (error) return done({}, error);
        std::vector<PlatformAchievement> mine;
        for (const std::string& id : reached_) mine.push_back(Named(id, true));
        done(std::move(mine), std::nullopt);
    });
}

void HttpPlatformSdk::ReachAchievement(const std::string& displayId) {
    auto report = [this](const PlatformAchievement* achievement, std::optional<PlatformError> error) {
        if (auto listener = listener_.lock()) listener->OnAchievementStatusUpdate(achievement, error);
    };
    if (!loggedIn_) {
        calls_.After(0, [report] { report(nullptr, PlatformError{PlatformErrorCode::kNotLoggedIn, Text("platform.notLoggedIn")}); });
        return;
    }
    if (!IsServerName(displayId)) {
        calls_.After(0, [report] { report(nullptr, PlatformError{PlatformErrorCode::kServerRefused, Text("platform.badAchievementId")}); });
        return;
    }
    // The game may tell the same achievement many times a second (every score gain past a threshold):
    // one reached here is answered without the server, and one on its way waits for that answer, so the
    // requests never run into the server's rate limit.
    if (reached_.count(displayId)) {
        PlatformAchievement reached = Named(displayId, true);
        calls_.After(0, [report, reached] { report(&reached, std::nullopt); });
        return;
    }
    // The first call finds 0 and sends; two more find 1 and 2 and return at once, leaving the
    // count at 3. The answer then reports three times, one for each call.
    if (reaching_[displayId]++ > 0) return;
    Request(HttpRequest::Method::Post, "me/achievements/" + displayId, "", true,
            [this, displayId, report](const HttpResult<HttpResponse>& r) {
                int waiting = reaching_[displayId];
                // The entry is removed before the listener hears anything, so that a call made
                // from the listener after a failure starts a new request.
                reaching_.erase(displayId);
                std::optional<PlatformError> error;
                if (!r) {
                    error = PlatformErrorOf(r.Error());
                    if (error->code == PlatformErrorCode::kNotLoggedIn) DropAccount();
                } else if (auto answer = JsonOf(r.Value()); !answer || answer->value("reached", json(false)) != true) {
                    error = UnreadableAnswer();
                }
                if (!error) reached_.insert(displayId);
                PlatformAchievement reached = Named(displayId, true);
                for (int i = 0; i < waiting; ++i) report(error ? nullptr : &reached, error);
            });
}

// The callback only logs, since the page is not pushed anywhere: AchievementPage reads reached_
// afresh each time it is asked.
void HttpPlatformSdk::ShowAchievementPage() {
    pageOpen_ = true;
    Log::Info("platform: achievement page open");
    // The page shows what is known at once and the player's own states once the server has answered.
    FetchReached([](std::optional<PlatformError> error) {
        if (error) Log::Error("platform: the achievement page could not be brought up to date: {}", error->message);
    });
}

std::optional<std::vector<PlatformAchievement>> HttpPlatformSdk::AchievementPage() const {
    if (!pageOpen_) return std::nullopt;
    std::vector<PlatformAchievement> page;
    std::set<std::string> listed;
    // The set keeps the first mention of an id. With A and B in the settings, B and C in the
    // catalogue and only C reached, the page is A, B, C, with C marked.
    auto add = [&](const std::string& id) {
        if (listed.insert(id).second) page.push_back(Named(id, reached_.count(id) > 0));
    };
    for (const PlatformAchievement& a : settings_.achievements) add(a.displayId);
    for (const std::string& id : catalogue_) add(id);
    for (const std::string& id : reached_) add(id);
    return page;
}

void HttpPlatformSdk::UploadPortrait(std::string pictureBytes, PortraitCallback done) {
    const char* type = PictureType(pictureBytes);
    std::optional<PlatformError> problem;
    // The checks run in this order, so a logged-out player hears about the login before anything
    // about the picture. A picture of exactly 131072 bytes passes.
    if (!loggedIn_) problem = PlatformError{PlatformErrorCode::kNotLoggedIn, Text("platform.notLoggedIn")};
    else if (!type) problem = PlatformError{PlatformErrorCode::kServerRefused, Text("platform.portraitType")};
    else if (pictureBytes.size() > kMaxPortraitBytes) problem = PlatformError{PlatformErrorCode::kServerRefused, Text("platform.portraitTooBig")};
    if (problem) {
        calls_.After(0, [done = std::move(done), problem] { done(std::nullopt, problem); });
        return;
    }
    Request(HttpRequest::Method::Put, "me/portrait", std::move(pictureBytes), true,
            [this, done = std::move(done)](const HttpResult<HttpResponse>& r) {
                if (!r) {
                    PlatformError error = PlatformErrorOf(r.Error());
                    if (error.code == PlatformErrorCode::kNotLoggedIn) DropAccount();
                    return done(std::nullopt, error);
                }
                auto answer = JsonOf(r.Value());
                if (!answer || !IsString(*answer, "avatar")) return done(std::nullopt, UnreadableAnswer());
                done((*answer)["avatar"].get<std::string>(), std::nullopt);
            },
            type);
}

// The digest of the last uploaded picture decides whether anything is sent. done gets false
// without an error when the picture is unchanged, and false with an error when the upload failed.
void HttpPlatformSdk::SyncPortrait(std::string pictureBytes, SyncCallback done) {
    std::string digest = DigestOf(pictureBytes);
    if (loggedIn_ && account_ && account_->portraitDigest == digest) {
        calls_.After(0, [done = std::move(done)] { done(false, std::nullopt); });
        return;
    }
    UploadPortrait(std::move(pictureBytes), [this, digest, done = std::move(done)](std::optional<std::string> avatar,
                                                                                   std::optional<PlatformError> error) {
        if (avatar && account_) {
            // Written only after the server has accepted the picture; an earlier write would make
            // the next sync skip a picture that never arrived.
            account_->portraitDigest = digest;
            SaveAccount();
        }
        done(avatar.has_value(), error);
    });
}

// The address is used as given, not joined to the server address, so this bypasses Request, adds
// no token, and has to repeat the check that this object still exists.
void HttpPlatformSdk::FetchPortrait(const std::string& avatarUrl, PictureCallback done) {
    std::weak_ptr<bool> alive = alive_;
    http_.GetImage(avatarUrl).Then([alive, done = std::move(done)](const HttpResult<ImageDownload>& r) {
        auto a = alive.lock();
        if (!a || !*a) return;
        if (!r) done(std::nullopt, PlatformErrorOf(r.Error()));
        else done(r.Value(), std::nullopt);
    });
}

// done hears whether the opener took the page; an empty address or a missing opener gives false.
void HttpPlatformSdk::OpenStoreUpdate(const std::string&, const std::string& storePageUrl, std::function<void(bool)> done) {
    // A desktop has no store app: only the store page in a browser is left.
    bool opened = !storePageUrl.empty() && opener_ && opener_(storePageUrl);
    calls_.After(0, [done = std::move(done), opened] { if (done) done(opened); });
}

}  // namespace fm
