// Boards: POST /leaderboard/<statistic> submits the caller's value, GET reads rows, GET .../me reads
// the caller's own row. Ranks always come from the store, never from the client.
#include <algorithm>

#include <spdlog/spdlog.h>

#include <regex>
#include <tuple>

#include "server/ApiError.h"
#include "server/FormData.h"
#include "server/Routes.h"
#include "server/Secrets.h"
#include "server/Validation.h"

namespace fm::server {
namespace {

constexpr std::int64_t kMaxLimit = 200;
constexpr std::int64_t kDefaultLimit = 30;
// Deeper pages are refused: no client needs them, and an offset walks every row before it.
constexpr std::int64_t kMaxSkip = 10'000;
// The parentheses inside the raw string are the capture group that Statistic reads as matches[1];
// adding another group before them would shift that index.
const std::string kBoardPattern = R"(/leaderboard/([A-Za-z0-9_]{1,32}))";

// Each handler calls this first, so an unknown board is answered 404 before the query or the body
// is parsed.
std::string Statistic(const ApiContext& context, const HttpRequest& request) {
    std::string name = request.matches[1];
    if (!context.IsStatistic(name)) throw ApiError::NotFound("no leaderboard statistic \"" + name + "\"");
    return name;
}

// The fallback is returned without a range check, so a caller must pass one that lies within min
// and max.
std::int64_t QueryNumber(const HttpRequest& request, const std::string& name, std::int64_t min, std::int64_t max,
                         std::int64_t fallback) {
    std::size_t count = request.QueryCount(name);
    if (count == 0) return fallback;
    // A repeated parameter is refused even when both values agree, as in skip=5&skip=5. Numbers
    // out of range are refused too, not clamped: limit=201 is a 400, not 200 rows.
    auto value = count == 1 ? ParseDecimal(request.QueryValue(name), min, max) : std::nullopt;
    if (!value)
        throw ApiError::BadRequest("\"" + name + "\" must be given once, an integer from " + std::to_string(min) +
                                   " to " + std::to_string(max));
    return *value;
}

// Turns a misspelt name such as limt=50 into a 400; otherwise the reader would quietly get the
// default page. Repeated known names pass here and are caught by QueryNumber.
void RejectUnknownParams(const HttpRequest& request, std::initializer_list<std::string_view> known) {
    if (request.queryMalformed) throw ApiError::BadRequest("the query is malformed");
    for (const auto& [name, value] : request.query) {
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw ApiError::BadRequest("unknown query parameter \"" + name + "\"");
    }
}

// The list and /me both build their rows here, so an entry has the same fields in either answer.
nlohmann::json EntryJson(const ApiContext& context, const BoardEntry& e) {
    return {{"rank", e.rank},
            {"objectId", e.objectId},
            {"nickname", e.nickname},
            {"value", e.value},
            {"avatar", context.PortraitUrl(e.portraitId)}};
}

// The form of a best sent with its replay: "value", optional "overwrite" ("true"/"false"), "version"
// (1 to 64 printable characters) and the file "replay" (gzip, at most kMaxReplayUpload bytes); each once.
ReplaySubmission ReplayForm(const ApiContext& context, const HttpRequest& request, const std::string& statistic) {
    auto fields = ParseMultipart(request.body, request.Header("Content-Type"));
    if (!fields) throw ApiError::BadRequest("the form is malformed");
    // Runs before any field is read. The refusal quotes at most 40 characters of the name the
    // client sent.
    for (const auto& [name, value] : *fields)
        if (name != "value" && name != "overwrite" && name != "version" && name != "replay")
            throw ApiError::BadRequest("unknown form field \"" + name.substr(0, 40) + "\"");
    // Gives nullopt only for an optional field that is absent. With required set it returns a
    // value or throws, which is why those results are dereferenced without a check.
    auto once = [&](const char* name, bool required) -> std::optional<std::string> {
        std::size_t count = fields->count(name);
        if (count > 1 || (required && count == 0)) throw ApiError::BadRequest(std::string("\"") + name + "\" must be given once");
        if (count == 0) return std::nullopt;
        return fields->find(name)->second;
    };
    ReplaySubmission s;
    s.statistic = statistic;
    auto value = ParseDecimal(*once("value", true), 0, ScoreCap::kMaxValue);
    if (!value) throw ApiError::BadRequest("\"value\" must be an integer from 0 to " + std::to_string(ScoreCap::kMaxValue));
    s.value = *value;
    if (auto overwrite = once("overwrite", false)) {
        // Only the two exact words count: "True" or "1" is a 400. An absent field leaves the
        // struct's own default.
        if (*overwrite != "true" && *overwrite != "false") throw ApiError::BadRequest("\"overwrite\" must be true or false");
        s.overwrite = *overwrite == "true";
    }
    s.version = *once("version", true);
    // The range starts after the space, so a version holds no blanks and no line breaks; the
    // digest below relies on the latter.
    static const std::regex kVersion("[\\x21-\\x7e]{1,64}");
    if (!std::regex_match(s.version, kVersion)) throw ApiError::BadRequest("\"version\" must be 1 to 64 printable characters");
    s.replay = *once("replay", true);
    if (s.replay.empty()) throw ApiError::BadRequest("\"replay\" is empty");
    if (s.replay.size() > kMaxReplayUpload)
        throw ApiError(413, "too_large", "a replay may be at most " + std::to_string(kMaxReplayUpload) + " bytes");
    // The cap is taken from the server's configuration; the form has no field for it.
    s.cap = context.config().cap;
    // A retry sends the same value, version and bytes; any of them changed is another claim.
    s.uploadDigest = Sha256Hex(std::to_string(s.value) + '\n' + s.version + '\n' + s.replay);
    // Made anew on each request, a retry included; the handler therefore answers with the id the
    // store returns, not with this one.
    s.submissionId = NewObjectId();
    return s;
}

// The JSON body of a value sent alone: {"value", "overwrite"}.
std::pair<std::int64_t, bool> JsonSubmission(const HttpRequest& request) {
    nlohmann::json body = ParseJsonObject(request.body, {"value", "overwrite"});
    // The value has the same range as in the form. The pair's order, value then overwrite, must
    // match the std::tie calls that unpack it.
    return {IntField(body, "value", 0, ScoreCap::kMaxValue), BoolField(body, "overwrite", false)};
}

}  // namespace

// True only for a POST whose whole target is a board's path; a query string or a trailing /me
// makes it false. The expression repeats kBoardPattern without its group, so a change to the names
// allowed must be made in both.
bool IsReplayUpload(std::string_view method, std::string_view target) {
    static const std::regex kPath(R"(/leaderboard/[A-Za-z0-9_]{1,32})");
    return method == "POST" && std::regex_match(target.begin(), target.end(), kPath);
}

// The handlers keep a reference to context, so it must outlive the router.
void AddLeaderboardRoutes(Router& router, ApiContext& context) {
    router.Add("POST", kBoardPattern, "POST /leaderboard/{statistic}", [&context](HttpRequest& request, HttpResponse& response) {
        std::string statistic = Statistic(context, request);
        const bool withReplay = IsMediaType(request.Header("Content-Type"), "multipart/form-data");
        // This setting picks the store call: off, the submission goes to SubmitWithReplay and the
        // answer tells how its verification stands; on, it goes to Submit.
        if (!context.config().rankUnverified) {
            ReplaySubmission submission;
            // Set here because the JSON path fills in only value and overwrite. The form path
            // replaces the whole struct, so ReplayForm is given the statistic as well.
            submission.statistic = statistic;
            if (withReplay) submission = ReplayForm(context, request, statistic);
            else std::tie(submission.value, submission.overwrite) = JsonSubmission(request);
            ReplaySubmitOutcome outcome = context.store().SubmitWithReplay(context.CallerOf(request), submission);
            using Kind = ReplaySubmitOutcome::Kind;
            if (outcome.kind == Kind::OverCap)
                throw ApiError(422, "over_cap", "the value rises more than a game can score since the last rise");
            // "value" is the best the store reports, which need not be the value just sent.
            // "updated" stays false for each outcome on this path, a queued one included.
            nlohmann::json answer{{"statistic", statistic}, {"value", outcome.best}, {"updated", false}};
            if (outcome.kind == Kind::Queued) {
                // The client sees "unverifiable" as "pending"; other states go out as the store
                // names them.
                answer["verification"] = outcome.state == "unverifiable" ? "pending" : outcome.state;
                answer["submission"] = outcome.submissionId;
            } else if (outcome.kind == Kind::NoReplay) {
                answer["verification"] = "no_replay";
                spdlog::info("a submission of {} on {} came without a replay: it does not rank", submission.value, statistic);
            } else {
                answer["verification"] = "kept";
            }
            Reply(response, answer);
            return;
        }
        // Trusted set-ups rank the value as it comes; a replay with it is not looked at.
        ScoreSubmission submission{statistic, 0, false, context.config().cap};
        if (withReplay) {
            // The form meets the same checks as on the other path, so a missing version or an
            // oversized replay is refused here too. Only the value and overwrite are carried over.
            ReplaySubmission form = ReplayForm(context, request, statistic);
            submission.value = form.value;
            submission.overwrite = form.overwrite;
        } else {
            std::tie(submission.value, submission.overwrite) = JsonSubmission(request);
        }
        SubmitOutcome outcome = context.store().Submit(context.CallerOf(request), submission);
        if (outcome.kind == SubmitOutcome::Kind::OverCap)
            throw ApiError(422, "over_cap", "the value rises more than a game can score since the last rise");
        // A submission that did not replace the best still gets a normal answer, with the best as
        // it stands and "updated" false.
        Reply(response, {{"statistic", statistic},
                         {"value", outcome.best},
                         {"updated", outcome.kind == SubmitOutcome::Kind::Stored}});
    });

    // A reader with a token is counted as its account too, so players behind one address do not
    // share its limit so soon; a refused token is a 401, not a silent fallback.
    router.Add("GET", kBoardPattern, "GET /leaderboard/{statistic}", [&context](HttpRequest& request, HttpResponse& response) {
        std::string statistic = Statistic(context, request);
        RejectUnknownParams(request, {"skip", "limit"});
        // Both ends are allowed: skip=10000 passes and 10001 is a 400. With the default limit of
        // 30, the second page is skip=30.
        std::int64_t skip = QueryNumber(request, "skip", 0, kMaxSkip, 0);
        std::int64_t limit = QueryNumber(request, "limit", 1, kMaxLimit, kDefaultLimit);
        // Made an array explicitly, so an empty board answers [] and not null.
        nlohmann::json entries = nlohmann::json::array();
        // Filled in by Results through the pointer, so it is read only after that call; while it
        // is empty the answer has no "pending" key.
        std::optional<std::int64_t> pending;
        for (const auto& e : context.store().Results(context.CallerOf(request), statistic, skip, limit, &pending))
            entries.push_back(EntryJson(context, e));
        nlohmann::json answer{{"entries", entries}};
        // Only the caller's own: a best of theirs that is still being checked (docs/verification.md).
        if (pending) answer["pending"] = {{"value", *pending}};
        Reply(response, answer);
    });

    // The name's character class has no slash, so "me" cannot be read as part of the statistic.
    router.Add("GET", kBoardPattern + "/me", "GET /leaderboard/{statistic}/me", [&context](HttpRequest& request, HttpResponse& response) {
        std::string statistic = Statistic(context, request);
        auto entry = context.store().EntryOf(context.CallerOf(request), statistic);
        // An unknown board is a 404 as well; the message tells the two apart.
        if (!entry) throw ApiError::NotFound("no value of yours on \"" + statistic + "\" yet");
        Reply(response, EntryJson(context, *entry));
    });
}

}  // namespace fm::server
