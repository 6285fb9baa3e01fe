// The API end to end, each case on both stores.
#include "ApiFixture.h"

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

namespace fm::server::test {
namespace {

// Checks the HTTP API from the outside: an ApiClient sends requests to a server run in this
// process, and the cases compare status, headers and JSON with what they expect. The fixture
// starts each case on an empty store with the request limits off. A case that needs a cap, limits,
// releases or origins changes a copy of Unlimited() and passes it to Restart, which builds a new
// server over the same store. Time is moved by server().Advance, in milliseconds, so caps and
// budgets are tested without waiting. The outage case runs on Redis alone.
bool IsHex(const std::string& s, std::size_t length) {
    // Capital letters fail too. The length test is needed as well: an empty string holds no wrong
    // character and would pass the search alone.
    return s.size() == length && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_P(ApiTest, AccountTokenTravelsOnlyInAHeaderAndLogsIn) {
    Answer made = client().Send("POST", "/accounts");
    ASSERT_EQ(made.status, 201) << made.raw;
    // The expected object borrows the id from the answer, so this line checks the rest: exactly
    // three fields, with nickname and avatar still empty. The id's form is checked next.
    EXPECT_EQ(made.body, (nlohmann::json{{"objectId", made.body["objectId"]}, {"nickname", ""}, {"avatar", ""}}));
    EXPECT_TRUE(IsHex(made.body["objectId"], 24));
    std::string token = made.headers.find("X-Account-Token")->second;
    EXPECT_TRUE(IsHex(token, 64));
    EXPECT_EQ(made.raw.find(token), std::string::npos);

    Answer me = client().Get("/me", token);
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.body["objectId"], made.body["objectId"]);

    // The name is 8 characters but 14 bytes in UTF-8 and has a space inside; both must come back
    // unchanged.
    Answer named = client().Put("/me/nickname", {{"nickname", "小鸭子 Duck"}}, token);
    EXPECT_EQ(named.status, 200);
    EXPECT_EQ(client().Get("/me", token).body["nickname"], "小鸭子 Duck");

    auto other = client().CreateAccount();
    EXPECT_NE(other.objectId, made.body["objectId"]);
    EXPECT_NE(other.token, token);
    EXPECT_EQ(client().Get("/me", other.token).body["nickname"], "");
}

TEST_P(ApiTest, SubmissionKeepsTheBestUnlessToldToOverwrite) {
    struct Step {
        std::int64_t value;
        bool overwrite;
        bool updated;
        std::int64_t kept;
    };
    // The rows share one account, so each starts from the kept value of the row before, and moving
    // a row changes what the later ones should expect.
    const Step steps[] = {
        {300, false, true, 300},  // first value
        {200, false, false, 300}, // lower: the best stays
        {300, false, false, 300}, // equal: nothing changes
        {100, true, true, 100},   // overwrite lowers it
        {400, false, true, 400},  // higher
        {0, false, false, 400},
    };
    auto player = client().CreateAccount("Kept");
    for (const auto& step : steps) {
        server().Advance(60'000);
        Answer answer = client().Post(kBoard, {{"value", step.value}, {"overwrite", step.overwrite}}, player.token);
        ASSERT_EQ(answer.status, 200) << answer.raw;
        EXPECT_EQ(answer.body, (nlohmann::json{{"statistic", "FloatmereRanking"}, {"value", step.kept}, {"updated", step.updated}}))
            << "after submitting " << step.value;
        // The value is read back through another route, so an answer that reports something it did
        // not store is caught.
        EXPECT_EQ(client().Get(kBoard + "/me", player.token).body["value"], step.kept);
    }
}

TEST_P(ApiTest, BoardIsOrderedAndRankedByTheServerWithSkipAndLimit) {
    const std::pair<const char*, int> players[] = {{"Ann", 50}, {"Bo", 900}, {"Cy", 300}, {"Di", 300}, {"Ed", 10}};
    std::map<std::string, ApiClient::NewAccount> accounts;
    for (auto [name, value] : players) {
        accounts[name] = client().CreateAccount(name);
        ASSERT_EQ(client().Post(kBoard, {{"value", value}}, accounts[name].token).status, 200);
    }

    Answer all = client().Get(kBoard);
    ASSERT_EQ(all.status, 200) << all.raw;
    const auto& entries = all.body["entries"];
    ASSERT_EQ(entries.size(), 5u);
    std::vector<int> values;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Ranks count from 0 and are not shared: the two players on 300 get ranks 1 and 2.
        EXPECT_EQ(entries[i]["rank"], i);
        values.push_back(entries[i]["value"]);
        std::set<std::string> keys;
        for (const auto& [key, v] : entries[i].items()) keys.insert(key);
        EXPECT_EQ(keys, (std::set<std::string>{"rank", "objectId", "nickname", "value", "avatar"}));
    }
    EXPECT_EQ(values, (std::vector<int>{900, 300, 300, 50, 10}));
    EXPECT_EQ(entries[0]["nickname"], "Bo");
    // Equal values in a stable order, by account id descending.
    EXPECT_GT(entries[1]["objectId"].get<std::string>(), entries[2]["objectId"].get<std::string>());

    // Whole entries are compared, so the rank has to be the place on the full board: the page's
    // first entry has rank 1, not 0. The page is also exactly the tied pair, which must keep the
    // order it has in the full list.
    Answer page = client().Get(kBoard + "?skip=1&limit=2");
    ASSERT_EQ(page.body["entries"].size(), 2u);
    EXPECT_EQ(page.body["entries"][0], entries[1]);
    EXPECT_EQ(page.body["entries"][1], entries[2]);
    EXPECT_EQ(client().Get(kBoard + "?skip=4&limit=1").body["entries"][0], entries[4]);
    EXPECT_TRUE(client().Get(kBoard + "?skip=5").body["entries"].empty());

    // The own row must equal the board's row field by field, so both routes have to rank ties
    // alike.
    for (const auto& entry : entries) {
        std::string name = entry["nickname"];
        EXPECT_EQ(client().Get(kBoard + "/me", accounts[name].token).body, entry) << name;
    }
}

TEST_P(ApiTest, ScoreCapBoundsOnlyTheRiseAndRetriesAreAnsweredAlike) {
    ServerConfig config = Unlimited();
    // The first number is the burst in points, the second the points earned per second. Restart
    // takes the config by value, so the cap must be set before the call.
    config.cap = ScoreCap{100, 10};
    Restart(config);
    auto player = client().CreateAccount();
    struct Step {
        std::int64_t advanceMs;
        std::int64_t value;
        bool overwrite;
        int status;
        bool updated;
        std::int64_t kept;
        const char* why;
    };
    // A rise may be at most the burst plus 10 points for each second since a value was last
    // stored. After 150 is stored, one second allows 150 + 100 + 10 = 260. A second later the
    // limit is 370, so 371 is refused; the refusal stores nothing and the time runs on, so after
    // one more second the limit is 260 + 100 + 20 = 380. After the overwrite to 10 with no time
    // gone, 10 + 100 = 110 is the most.
    const Step steps[] = {
        {0, 101, false, 422, false, 0, "more than the burst over nothing"},
        {0, 100, false, 200, true, 100, "the burst"},
        {0, 100, false, 200, false, 100, "a retry of the stored value, before any cap"},
        {0, 150, false, 200, true, 150, "a rise of the burst over the stored best"},
        {0, 251, false, 422, false, 150, "a rise above the burst, at once"},
        {0, 20, false, 200, false, 150, "a lower value changes nothing"},
        {1000, 260, false, 200, true, 260, "the burst and one second's points (the lower one did not restart the clock)"},
        {1000, 371, false, 422, false, 260, "a refused rise"},
        {1000, 380, false, 200, true, 380, "the refused rise did not restart the clock"},
        {0, 380, false, 200, false, 380, "the same value again"},
        {0, 10, true, 200, true, 10, "overwrite lowers, and lowering is never capped"},
        {0, 110, true, 200, true, 110, "a rise is capped over the value now stored"},
    };
    for (const auto& step : steps) {
        server().Advance(step.advanceMs);
        Answer a = client().Post(kBoard, {{"value", step.value}, {"overwrite", step.overwrite}}, player.token);
        ASSERT_EQ(a.status, step.status) << step.why << ": " << a.raw;
        if (step.status == 200) {
            EXPECT_EQ(a.body["updated"], step.updated) << step.why;
        } else {
            EXPECT_EQ(a.body["error"], "over_cap") << step.why;
        }
        // A kept of 0 stands for no stored value yet; the player has no row then, and there is
        // nothing to read back.
        if (step.kept > 0) {
            EXPECT_EQ(client().Get(kBoard + "/me", player.token).body["value"], step.kept) << step.why;
        }
    }
}

TEST_P(ApiTest, ConcurrentRisesShareOneAllowance) {
    ServerConfig config = Unlimited();
    // With a burst of 0, a rise right after a stored one has no allowance at all, so a second
    // winner cannot be put down to the burst.
    config.cap = ScoreCap{0, 10};
    Restart(config);
    auto player = client().CreateAccount();
    server().Advance(10'000);  // 100 points may be scored, once

    std::atomic<int> stored{0}, other{0};
    std::vector<std::thread> players;
    for (int i = 0; i < 16; ++i) {
        // i is copied into the lambda because the loop goes on changing it while the threads run.
        players.emplace_back([&, i] {
            ApiClient own(server().port());
            // The values 50 to 65 all fit into the allowance of 100 over nothing, so whichever
            // comes first is stored. After it a higher value is refused and a lower one leaves
            // updated false; both count as other. If two requests could pass the check before
            // either wrote, stored would exceed 1.
            Answer a = own.Post(kBoard, {{"value", 50 + i}}, player.token);
            (a.status == 200 && a.body["updated"] == true ? stored : other)++;
        });
    }
    for (auto& t : players) t.join();
    EXPECT_EQ(stored, 1) << "the check and the write are one step";
    EXPECT_EQ(other, 15);
}

TEST_P(ApiTest, AchievementsAreReachedOnceAndListedPerPlayer) {
    Answer known = client().Get("/achievements");
    ASSERT_EQ(known.status, 200);
    EXPECT_EQ(known.body["achievements"].size(), 8u);
    EXPECT_EQ(known.body["achievements"][3], "Ach_Combo01");

    auto player = client().CreateAccount();
    auto other = client().CreateAccount();
    Answer first = client().Post("/me/achievements/Ach_Combo01", nlohmann::json::object(), player.token);
    EXPECT_EQ(first.body, (nlohmann::json{{"id", "Ach_Combo01"}, {"reached", true}, {"newlyReached", true}}));
    server().Advance(5000);
    EXPECT_EQ(client().Send("POST", "/me/achievements/Ach_Combo01", "", player.token).body["newlyReached"], false);

    Answer mine = client().Get("/me/achievements", player.token);
    ASSERT_EQ(mine.body["achievements"].size(), 8u);
    for (const auto& a : mine.body["achievements"]) {
        bool combo = a["id"] == "Ach_Combo01";
        EXPECT_EQ(a["reached"], combo) << a.dump();
        // An achievement not yet reached has no reachedAt key at all, rather than a null.
        EXPECT_EQ(a.contains("reachedAt"), combo);
    }
    // The answer is kept: a loop over a member of a temporary would read it after it is gone.
    Answer others = client().Get("/me/achievements", other.token);
    for (const auto& a : others.body["achievements"]) EXPECT_EQ(a["reached"], false);
}

TEST_P(ApiTest, PortraitUploadIsServedByItsAddressAndReplacesTheOldOne) {
    auto player = client().CreateAccount("Pic");
    // The avatar is looked up on the board below, so the player first needs a value there.
    ASSERT_EQ(client().Post(kBoard, {{"value", 10}}, player.token).status, 200);
    std::string png = TinyPng('a');
    Answer up = client().Send("PUT", "/me/portrait", png, player.token, "application/octet-stream");
    ASSERT_EQ(up.status, 200) << up.raw;
    std::string url = up.body["avatar"];
    std::string prefix = "http://127.0.0.1:" + std::to_string(server().port()) + "/portraits/";
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    EXPECT_EQ(client().Get("/me", player.token).body["avatar"], url);
    EXPECT_EQ(client().Get(kBoard).body["entries"][0]["avatar"], url);

    std::string path = url.substr(url.find("/portraits/"));
    auto fetched = client().http().Get(path.c_str());
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 200);
    EXPECT_EQ(fetched->body, png);
    EXPECT_EQ(fetched->get_header_value("Content-Type"), "image/png");
    // A client may keep the picture for a year without asking again, which works because a new
    // picture gets a new address, as the JPEG upload below shows.
    EXPECT_EQ(fetched->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "portraits" / path.substr(std::string("/portraits/").size())))
        << "a portrait is a file, not a row of the store";

    // The first upload was declared as application/octet-stream and this one as image/png, yet the
    // address is the same, so the declared type plays no part in it.
    Answer same = client().Send("PUT", "/me/portrait", png, player.token, "image/png");
    EXPECT_EQ(same.body["avatar"], url) << "the same picture again is the same file";

    std::string jpeg = JpegPicture(64, 64);
    Answer again = client().Send("PUT", "/me/portrait", jpeg, player.token, "image/png");  // the declared type is not believed
    ASSERT_EQ(again.status, 200) << again.raw;
    std::string newPath = again.body["avatar"].get<std::string>().substr(url.find("/portraits/"));
    EXPECT_NE(newPath, path);
    // The old address stops working once the new picture is in, though a client that cached the
    // old one may still show it.
    EXPECT_EQ(client().http().Get(path.c_str())->status, 404);
    auto replaced = client().http().Get(newPath.c_str());
    EXPECT_EQ(replaced->body, jpeg);
    EXPECT_EQ(replaced->get_header_value("Content-Type"), "image/jpeg");
}

TEST_P(ApiTest, UpdateCheckAnswersFromTheReleases) {
    ServerConfig config = Unlimited();
    config.releases.Set("com.floatmere.game", {5, "1.2.0", "新的池塘"});
    Restart(config);
    struct Case {
        const char* gameId;
        const char* code;
        nlohmann::json answer;
    };
    // The release is build 5, and only a lower build is told to update: 4 and -3 are, 5 and 6 are
    // not. A negative build is still a valid number. A game without a release gets update 0
    // instead of an error.
    const Case cases[] = {
        {"com.floatmere.game", "4", {{"update", 1}, {"version", "1.2.0"}, {"note", "新的池塘"}}},
        {"com.floatmere.game", "5", {{"update", 0}}},
        {"com.floatmere.game", "6", {{"update", 0}}},
        {"com.floatmere.game", "-3", {{"update", 1}, {"version", "1.2.0"}, {"note", "新的池塘"}}},
        {"another.game", "1", {{"update", 0}}},
    };
    for (const auto& c : cases) {
        httplib::MultipartFormDataItems form = {{"gameId", c.gameId, "", ""}, {"bundleVersionCode", c.code, "", ""}};
        auto answer = client().http().Post("/get_version", form);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << answer->body;
        EXPECT_EQ(nlohmann::json::parse(answer->body), c.answer) << c.gameId << " " << c.code;
    }
    auto encoded = client().http().Post("/get_version", "gameId=com.floatmere.game&bundleVersionCode=1",
                                        "application/x-www-form-urlencoded");
    EXPECT_EQ(nlohmann::json::parse(encoded->body)["update"], 1);
}

TEST_P(ApiTest, EachAccountHasItsBudgetAndTheAddressOneForAll) {
    ServerConfig config = Unlimited();
    // The pair is requests per second and burst. A request with a's token takes from a's 3 and
    // from the address's 8, so the address needs the larger burst for a to run out first.
    config.limits.account = {1, 3};
    config.limits.address = {1, 8};
    Restart(config);
    auto a = client().CreateAccount();   // the address's 1st
    auto b = client().CreateAccount();   // 2nd
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client().Get("/me", a.token).status, 200);  // 3rd to 5th
    Answer limited = client().Get("/me", a.token);  // 6th, over a's own
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.body["error"], "rate_limited");
    EXPECT_EQ(limited.headers.find("Retry-After")->second, "1");
    EXPECT_EQ(client().Get("/me", b.token).status, 200) << "each account has its own budget";  // 7th
    EXPECT_EQ(client().Get("/achievements").status, 200);  // 8th
    // Fresh accounts do not multiply what an address may do: its budget counts every request.
    Answer spent = client().Get("/me", b.token);
    // b has used one of its 3, so only the address's budget, with all 8 gone, can refuse this.
    EXPECT_EQ(spent.status, 429);
    EXPECT_EQ(client().Send("POST", "/accounts").status, 429);
    server().Advance(1000);
    // The second earned one request for a and one for the address; this one uses both, so the next
    // is refused even without a token.
    EXPECT_EQ(client().Get("/me", a.token).status, 200);
    EXPECT_EQ(client().Get("/achievements").status, 429) << "one request a second for the whole address";
}

TEST_P(ApiTest, AccountsPerAddressAreLimited) {
    ServerConfig config = Unlimited();
    // Two accounts at once, then one a minute. The other limits stay off, so the 429 can only come
    // from here.
    config.limits.accountCreation = {1.0 / 60, 2};
    Restart(config);
    EXPECT_EQ(client().Send("POST", "/accounts").status, 201);
    EXPECT_EQ(client().Send("POST", "/accounts").status, 201);
    Answer third = client().Send("POST", "/accounts");
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(third.headers.find("Retry-After")->second, "60");
    // Sixty and a half seconds earn 60.5 / 60 of an account, just over the one needed.
    server().Advance(60'500);
    EXPECT_EQ(client().Send("POST", "/accounts").status, 201);
}

TEST_P(ApiTest, ATrustedFrontNamesThePlayerAndNoOneElseCan) {
    ServerConfig config = Unlimited();
    config.limits.address = {1, 2};
    config.trustedProxies = {"127.0.0.1"};
    Restart(config);
    auto from = [&](const std::string& forwarded) {
        return client().Send("GET", "/achievements", "", "", "application/json", {{"X-Forwarded-For", forwarded}}).status;
    };
    EXPECT_EQ(from("198.51.100.7"), 200);
    EXPECT_EQ(from("198.51.100.7"), 200);
    EXPECT_EQ(from("198.51.100.7"), 429) << "the player behind the front is limited";
    EXPECT_EQ(from("198.51.100.8"), 200) << "another player behind the same front is not";
    // A player cannot pick an address: what it claims before the front's hop is its own text.
    EXPECT_EQ(from("198.51.100.9, 198.51.100.7"), 429);

    // Now the peer is not in the list. The new server starts its counts afresh, so the first two
    // requests pass; the third claims yet another address and is still refused, as all three count
    // for the peer.
    config.trustedProxies = {"127.0.0.2"};
    Restart(config);
    EXPECT_EQ(from("198.51.100.1"), 200);
    EXPECT_EQ(from("198.51.100.2"), 200);
    EXPECT_EQ(from("198.51.100.3"), 429) << "from a peer that is not trusted, X-Forwarded-For is ignored";
}

TEST_P(ApiTest, HealthReadinessAndMetricsAreServed) {
    EXPECT_EQ(client().Get("/health").body, (nlohmann::json{{"status", "ok"}}));
    EXPECT_EQ(client().Get("/ready").status, 200);
    auto player = client().CreateAccount();
    ASSERT_EQ(client().Post(kBoard, {{"value", 5}}, player.token).status, 200);
    ASSERT_EQ(client().Get("/nowhere").status, 404);
    auto metrics = client().http().Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
    // The counts are exact, so one more submission, account or unknown path above would change
    // these lines. Routes are named by their pattern, not by the path asked for. The +Inf bucket
    // holds every request whatever its duration, so its 1 does not depend on speed. The
    // connections gauge is matched by name alone, since its value is not fixed.
    for (const char* line : {"floatmere_requests_total{route=\"POST /leaderboard/{statistic}\",status=\"200\"} 1",
                             "floatmere_requests_total{route=\"POST /accounts\",status=\"201\"} 1",
                             "floatmere_requests_total{route=\"unmatched\",status=\"404\"} 1",
                             "floatmere_request_duration_seconds_count{route=\"POST /leaderboard/{statistic}\"} 1",
                             "floatmere_request_duration_seconds_bucket{route=\"GET /ready\",le=\"+Inf\"} 1",
                             "floatmere_store_errors_total 0", "floatmere_connections_open "})
        EXPECT_NE(metrics->body.find(line), std::string::npos) << line << " in\n" << metrics->body;
}

TEST_P(ApiTest, BrowsersOfAllowedOriginsAloneAreAnswered) {
    ServerConfig config = Unlimited();
    config.corsOrigins = {"https://play.floatmere.example"};
    Restart(config);
    auto preflight = [&](const std::string& origin, const std::string& path) {
        return client().Send("OPTIONS", path, "", "", "application/json",
                             {{"Origin", origin}, {"Access-Control-Request-Method", "POST"},
                              {"Access-Control-Request-Headers", "authorization, content-type"}});
    };
    auto header = [](const Answer& a, const std::string& name) {
        auto found = a.headers.find(name);
        return found == a.headers.end() ? std::string("(none)") : found->second;
    };
    Answer allowed = preflight("https://play.floatmere.example", kBoard);
    EXPECT_EQ(allowed.status, 204);
    EXPECT_EQ(header(allowed, "Access-Control-Allow-Origin"), "https://play.floatmere.example");
    EXPECT_EQ(header(allowed, "Access-Control-Allow-Methods"), "POST, GET");
    EXPECT_EQ(header(allowed, "Access-Control-Allow-Headers"), "Authorization, Content-Type");
    // Vary tells caches that the answer depends on Origin; without it one origin's answer could be
    // reused for another.
    EXPECT_EQ(header(allowed, "Vary"), "Origin");
    Answer other = preflight("https://evil.example", kBoard);
    EXPECT_EQ(header(other, "Access-Control-Allow-Origin"), "(none)");
    EXPECT_EQ(header(other, "Access-Control-Allow-Methods"), "(none)");
    EXPECT_EQ(preflight("https://play.floatmere.example", "/nowhere").status, 404);

    Answer made = client().Send("POST", "/accounts", "", "", "application/json", {{"Origin", "https://play.floatmere.example"}});
    EXPECT_EQ(made.status, 201);
    EXPECT_EQ(header(made, "Access-Control-Allow-Origin"), "https://play.floatmere.example");
    // A browser lets scripts of another origin read this header only if it is exposed, and the
    // body does not hold the token.
    EXPECT_NE(header(made, "Access-Control-Expose-Headers").find("X-Account-Token"), std::string::npos);
    Answer refused = client().Send("GET", "/me", "", "", "application/json", {{"Origin", "https://evil.example"}});
    EXPECT_EQ(header(refused, "Access-Control-Allow-Origin"), "(none)");
    EXPECT_EQ(header(refused, "Vary"), "Origin");

    Restart(Unlimited());
    Answer none = client().Send("GET", "/achievements", "", "", "application/json", {{"Origin", "https://play.floatmere.example"}});
    EXPECT_EQ(header(none, "Access-Control-Allow-Origin"), "(none)") << "no origin is allowed unless named";
}

// Only Redis can go away under a running server; an embedded file has no outage to heal from.
class RedisOutageTest : public ApiTest {};

// The server is not restarted here: it has to find Redis again by itself. The nickname read at the
// end shows that the account outlived the killed process.
TEST_P(RedisOutageTest, StoreOutageIsAnsweredWith503AndHeals) {
    auto player = client().CreateAccount("Steady");
    redis().Kill();
    Answer down = client().Get("/me", player.token);
    EXPECT_EQ(down.status, 503);
    EXPECT_EQ(down.body["error"], "store_unavailable");
    EXPECT_EQ(down.headers.find("Retry-After")->second, "1");
    EXPECT_EQ(client().Get("/health").status, 200) << "the server itself lives";
    EXPECT_EQ(client().Get("/ready").status, 503) << "but it cannot serve";
    ASSERT_TRUE(redis().Start());
    EXPECT_EQ(client().Get("/ready").status, 200);
    Answer up = client().Get("/me", player.token);
    EXPECT_EQ(up.status, 200) << up.raw;
    EXPECT_EQ(up.body["nickname"], "Steady");
}

// GoogleTest instantiates by suite, so ApiTest cases from other files of the same program run on
// both stores as well.
INSTANTIATE_TEST_SUITE_P(Stores, ApiTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, RedisOutageTest, ::testing::Values(StoreKind::Redis), StoreName);

}  // namespace
}  // namespace fm::server::test
