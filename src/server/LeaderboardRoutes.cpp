// Boards: POST /leaderboard/<statistic> submits the caller's value, GET reads rows, GET .../me reads
// the caller's own row. Ranks always come from the store, never from the client.
#include <algorithm>

#include "server/ApiError.h"
#include "server/Routes.h"
#include "server/Validation.h"

namespace fm::server {
namespace {

constexpr std::int64_t kMaxLimit = 200;
constexpr std::int64_t kDefaultLimit = 30;
// Deeper pages are refused: no client needs them, and an offset walks every row before it.
constexpr std::int64_t kMaxSkip = 10'000;
const std::string kBoardPattern = R"(/leaderboard/([A-Za-z0-9_]{1,32}))";

std::string Statistic(const ApiContext& context, const HttpRequest& request) {
    std::string name = request.matches[1];
    if (!context.IsStatistic(name)) throw ApiError::NotFound("no leaderboard statistic \"" + name + "\"");
    return name;
}

std::int64_t QueryNumber(const HttpRequest& request, const std::string& name, std::int64_t min, std::int64_t max,
                         std::int64_t fallback) {
    std::size_t count = request.QueryCount(name);
    if (count == 0) return fallback;
    auto value = count == 1 ? ParseDecimal(request.QueryValue(name), min, max) : std::nullopt;
    if (!value)
        throw ApiError::BadRequest("\"" + name + "\" must be given once, an integer from " + std::to_string(min) +
                                   " to " + std::to_string(max));
    return *value;
}

void RejectUnknownParams(const HttpRequest& request, std::initializer_list<std::string_view> known) {
    if (request.queryMalformed) throw ApiError::BadRequest("the query is malformed");
    for (const auto& [name, value] : request.query) {
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw ApiError::BadRequest("unknown query parameter \"" + name + "\"");
    }
}

nlohmann::json EntryJson(const ApiContext& context, const BoardEntry& e) {
    return {{"rank", e.rank},
            {"objectId", e.objectId},
            {"nickname", e.nickname},
            {"value", e.value},
            {"avatar", context.PortraitUrl(e.portraitId)}};
}

}  // namespace

void AddLeaderboardRoutes(Router& router, ApiContext& context) {
    router.Add("POST", kBoardPattern, "POST /leaderboard/{statistic}", [&context](HttpRequest& request, HttpResponse& response) {
        std::string statistic = Statistic(context, request);
        nlohmann::json body = ParseJsonObject(request.body, {"value", "overwrite"});
        ScoreSubmission submission{statistic, IntField(body, "value", 0, ScoreCap::kMaxValue),
                                   BoolField(body, "overwrite", false), context.config().cap};
        SubmitOutcome outcome = context.store().Submit(context.CallerOf(request), submission);
        if (outcome.kind == SubmitOutcome::Kind::OverCap)
            throw ApiError(422, "over_cap", "the value rises more than a game can score since the last rise");
        Reply(response, {{"statistic", statistic},
                         {"value", outcome.best},
                         {"updated", outcome.kind == SubmitOutcome::Kind::Stored}});
    });

    // A reader with a token is counted as its account too, so players behind one address do not
    // share its limit so soon; a refused token is a 401, not a silent fallback.
    router.Add("GET", kBoardPattern, "GET /leaderboard/{statistic}", [&context](HttpRequest& request, HttpResponse& response) {
        std::string statistic = Statistic(context, request);
        RejectUnknownParams(request, {"skip", "limit"});
        std::int64_t skip = QueryNumber(request, "skip", 0, kMaxSkip, 0);
        std::int64_t limit = QueryNumber(request, "limit", 1, kMaxLimit, kDefaultLimit);
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& e : context.store().Results(context.CallerOf(request), statistic, skip, limit))
            entries.push_back(EntryJson(context, e));
        Reply(response, {{"entries", entries}});
    });

    router.Add("GET", kBoardPattern + "/me", "GET /leaderboard/{statistic}/me", [&context](HttpRequest& request, HttpResponse& response) {
        std::string statistic = Statistic(context, request);
        auto entry = context.store().EntryOf(context.CallerOf(request), statistic);
        if (!entry) throw ApiError::NotFound("no value of yours on \"" + statistic + "\" yet");
        Reply(response, EntryJson(context, *entry));
    });
}

}  // namespace fm::server
