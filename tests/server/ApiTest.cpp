// The API end to end, each case on both stores.
#include "ApiFixture.h"

#include <atomic>
#include <set>
#include <thread>

namespace fm::server::test {
namespace {

// The length is counted in characters, two per byte, so 24 stands for 12 bytes. Uppercase digits
// fail the test too.
bool IsHex(const std::string& s, std::size_t length) {
    return s.size() == length && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_P(ApiTest, AccountTokenTravelsOnlyInAHeaderAndLogsIn) {
    Answer made = client().Send("POST", "/accounts");
    ASSERT_EQ(made.status, 201) << made.raw;
    // The id is compared with itself here because its value can't be known beforehand. Comparing
    // the whole object still proves that the body has exactly these three fields, so an added
    // token field would fail.
    EXPECT_EQ(made.body, (nlohmann::json{{"objectId", made.body["objectId"]}, {"nickname", ""}, {"avatar", ""}}));
    EXPECT_TRUE(IsHex(made.body["objectId"], 24));
    std::string token = made.headers.find("X-Account-Token")->second;
    EXPECT_TRUE(IsHex(token, 64));
    EXPECT_EQ(made.raw.find(token), std::string::npos);

    Answer me = client().Get("/me", token);
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.body["objectId"], made.body["objectId"]);

    Answer named = client().Put("/me/nickname", {{"nickname", "小鸭子 Duck"}}, token);
    EXPECT_EQ(named.status, 200);
    EXPECT_EQ(client().Get("/me", token).body["nickname"], "小鸭子 Duck");

    auto other = client().CreateAccount();
    EXPECT_NE(other.objectId, made.body["objectId"]);
    EXPECT_NE(other.token, token);
    // The first account was renamed just before, so an empty nickname here shows that the change
    // stayed with the account whose token was sent.
    EXPECT_EQ(client().Get("/me", other.token).body["nickname"], "");
}

// The steps build on each other: all go to one account, and the kept value of one row is what the
// next is measured against. After 300, a plain 200 leaves 300 standing, while 100 with overwrite
// replaces it, and 400 then counts as higher than 100. Reordering rows changes their expected
// results.
TEST_P(ApiTest, SubmissionKeepsTheBestUnlessToldToOverwrite) {
    struct Step {
        std::int64_t value;
        bool overwrite;
        bool updated;
        std::int64_t kept;
    };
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
        // A minute of server time, in milliseconds, passes before each step, because under a score
        // cap the time since the last accepted submission decides how much is allowed.
        server().Advance(60'000);
        Answer answer = client().Post(kBoard, {{"value", step.value}, {"overwrite", step.overwrite}}, player.token);
        ASSERT_EQ(answer.status, 200) << answer.raw;
        EXPECT_EQ(answer.body, (nlohmann::json{{"statistic", "FloatmereRanking"}, {"value", step.kept}, {"updated", step.updated}}))
            << "after submitting " << step.value;
        // Reads the row back as well, so that the answer to the submission and the stored value
        // can't drift apart.
        EXPECT_EQ(client().Get(kBoard + "/me", player.token).body["value"], step.kept);
    }
}

TEST_P(ApiTest, BoardIsOrderedAndRankedByTheServerWithSkipAndLimit) {
    // Cy and Di share 300 on purpose: the pair exercises the tie order, both in the list and in
    // each player's own row.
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
        // Ranks count from zero, so Bo with 900 has rank 0 and Ed with 10 has rank 4.
        EXPECT_EQ(entries[i]["rank"], i);
        values.push_back(entries[i]["value"]);
        // Collecting the keys and comparing the whole set catches an extra field in a public entry
        // as well as one that has gone.
        std::set<std::string> keys;
        for (const auto& [key, v] : entries[i].items()) keys.insert(key);
        EXPECT_EQ(keys, (std::set<std::string>{"rank", "objectId", "nickname", "value", "avatar"}));
    }
    EXPECT_EQ(values, (std::vector<int>{900, 300, 300, 50, 10}));
    EXPECT_EQ(entries[0]["nickname"], "Bo");
    // Equal values in a stable order, by account id descending.
    EXPECT_GT(entries[1]["objectId"].get<std::string>(), entries[2]["objectId"].get<std::string>());

    // Entries are compared whole, rank included. With skip=1 the first entry of the page must
    // still carry rank 1, its place on the full board and not its place on the page.
    Answer page = client().Get(kBoard + "?skip=1&limit=2");
    ASSERT_EQ(page.body["entries"].size(), 2u);
    EXPECT_EQ(page.body["entries"][0], entries[1]);
    EXPECT_EQ(page.body["entries"][1], entries[2]);
    EXPECT_EQ(client().Get(kBoard + "?skip=4&limit=1").body["entries"][0], entries[4]);
    // Skipping exactly as many rows as there are is no error; it gives an empty list.
    EXPECT_TRUE(client().Get(kBoard + "?skip=5").body["entries"].empty());

    // A player's own row must equal the list entry in every field. For the two with 300 this means
    // that the own-row lookup has to break the tie just as the list does, or one of them gets the
    // wrong rank.
    for (const auto& entry : entries) {
        std::string name = entry["nickname"];
        EXPECT_EQ(client().Get(kBoard + "/me", accounts[name].token).body, entry) << name;
    }
}

// With a cap of {100, 10} a value may reach 100 plus 10 for each second since the last accepted
// submission. So 100 passes at once and 101 doesn't, one second later 110 is the most, and two
// seconds after that acceptance it is 120. Had the refused 1000 restarted the clock, the limit
// would be 110 and the last submission would fail.
TEST_P(ApiTest, ScoreCapAllowsWhatCanBePlayedSinceTheLastSubmission) {
    ServerConfig config;
    config.requestsPerSecond = 0;
    config.cap = ScoreCap{100, 10};
    Restart(config);
    auto player = client().CreateAccount();
    auto submit = [&](int value) { return client().Post(kBoard, {{"value", value}}, player.token).status; };

    EXPECT_EQ(submit(101), 422);
    EXPECT_EQ(submit(100), 200);
    EXPECT_EQ(submit(101), 422) << "an accepted submission restarts the clock";
    server().Advance(1000);
    EXPECT_EQ(submit(110), 200);
    server().Advance(1000);
    EXPECT_EQ(submit(1000), 422);
    server().Advance(1000);
    EXPECT_EQ(submit(120), 200) << "a refused submission does not restart the clock";
    EXPECT_EQ(client().Get(kBoard + "/me", player.token).body["value"], 120);

    // This is the largest value that passes the 32-bit range check, so the refusal comes from the
    // cap and not from request validation.
    Answer refused = client().Post(kBoard, {{"value", 2147483647}}, player.token);
    EXPECT_EQ(refused.body["error"], "over_cap");
}

TEST_P(ApiTest, ConcurrentSubmissionsShareOneAllowance) {
    ServerConfig config;
    config.requestsPerSecond = 0;
    // No starting allowance: ten points a second over the ten seconds below give exactly 100. Once
    // one submission is accepted the allowance is back to zero, so each of the others must be
    // refused.
    config.cap = ScoreCap{0, 10};
    Restart(config);
    auto player = client().CreateAccount();
    server().Advance(10'000);  // 100 points may be scored, once

    std::atomic<int> accepted{0}, refused{0};
    std::vector<std::thread> players;
    for (int i = 0; i < 16; ++i) {
        players.emplace_back([&] {
            // Each thread has a client of its own, so that the requests can overlap at the server
            // instead of queueing on one connection.
            ApiClient own(server().port());
            int status = own.Post(kBoard, {{"value", 100}}, player.token).status;
            (status == 200 ? accepted : refused)++;
        });
    }
    // The threads hold references to the counters and to the player, so they must all end before
    // the counts are read.
    for (auto& t : players) t.join();
    EXPECT_EQ(accepted, 1) << "the check and the write are one step";
    EXPECT_EQ(refused, 15);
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
    // The same achievement again, five seconds later and with an empty body instead of an empty
    // object: both forms are accepted, and only the first call reports it as newly reached.
    EXPECT_EQ(client().Send("POST", "/me/achievements/Ach_Combo01", "", player.token).body["newlyReached"], false);

    Answer mine = client().Get("/me/achievements", player.token);
    ASSERT_EQ(mine.body["achievements"].size(), 8u);
    // The player's list names all eight achievements, reached or not. The time field is present
    // only on the reached one, so a reader must check for it first.
    for (const auto& a : mine.body["achievements"]) {
        bool combo = a["id"] == "Ach_Combo01";
        EXPECT_EQ(a["reached"], combo) << a.dump();
        EXPECT_EQ(a.contains("reachedAt"), combo);
    }
    // The answer is kept: a loop over a member of a temporary would read it after it is gone.
    Answer others = client().Get("/me/achievements", other.token);
    for (const auto& a : others.body["achievements"]) EXPECT_EQ(a["reached"], false);
}

TEST_P(ApiTest, PortraitUploadIsServedByItsAddressAndReplacesTheOldOne) {
    auto player = client().CreateAccount("Pic");
    ASSERT_EQ(client().Post(kBoard, {{"value", 10}}, player.token).status, 200);
    std::string png = TinyPng('a');
    // Sent with a neutral type on purpose; the image/png expected on download below must therefore
    // come from the bytes themselves.
    Answer up = client().Send("PUT", "/me/portrait", png, player.token, "application/octet-stream");
    ASSERT_EQ(up.status, 200) << up.raw;
    std::string url = up.body["avatar"];
    std::string prefix = "http://127.0.0.1:" + std::to_string(server().port()) + "/portraits/";
    // A search limited to position 0 is a test for "starts with".
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    EXPECT_EQ(client().Get("/me", player.token).body["avatar"], url);
    EXPECT_EQ(client().Get(kBoard).body["entries"][0]["avatar"], url);

    std::string path = url.substr(url.find("/portraits/"));
    auto fetched = client().http().Get(path.c_str());
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 200);
    EXPECT_EQ(fetched->body, png);
    EXPECT_EQ(fetched->get_header_value("Content-Type"), "image/png");

    std::string jpeg = std::string("\xff\xd8\xff\xe0", 4) + std::string(100, 'j');
    Answer again = client().Send("PUT", "/me/portrait", jpeg, player.token, "image/png");  // the declared type is not believed
    ASSERT_EQ(again.status, 200);
    // The offset found in the first address also fits the second, since both begin with the same
    // scheme, host and port.
    std::string newPath = again.body["avatar"].get<std::string>().substr(url.find("/portraits/"));
    EXPECT_NE(newPath, path);
    // A new picture gets a new address and the old address stops answering, so nobody may hold on
    // to a portrait address as permanent.
    EXPECT_EQ(client().http().Get(path.c_str())->status, 404);
    auto replaced = client().http().Get(newPath.c_str());
    EXPECT_EQ(replaced->body, jpeg);
    EXPECT_EQ(replaced->get_header_value("Content-Type"), "image/jpeg");
}

TEST_P(ApiTest, UpdateCheckAnswersFromTheReleases) {
    ServerConfig config;
    config.requestsPerSecond = 0;
    // Releases are set before Restart, because the configuration is handed over when the server is
    // built.
    config.releases.Set("com.floatmere.game", {5, "1.2.0", "新的池塘"});
    Restart(config);
    struct Case {
        const char* gameId;
        const char* code;
        nlohmann::json answer;
    };
    // The known build is 5. A client at 4 or -3 is older and gets the version and note; at 5 or 6
    // the answer is the update field alone. A game without a release is answered with 0, not with
    // an error.
    const Case cases[] = {
        {"com.floatmere.game", "4", {{"update", 1}, {"version", "1.2.0"}, {"note", "新的池塘"}}},
        {"com.floatmere.game", "5", {{"update", 0}}},
        {"com.floatmere.game", "6", {{"update", 0}}},
        {"com.floatmere.game", "-3", {{"update", 1}, {"version", "1.2.0"}, {"note", "新的池塘"}}},
        {"another.game", "1", {{"update", 0}}},
    };
    for (const auto& c : cases) {
        // The empty file name and content type make these plain form fields, not uploads.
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

// Requests with a valid token count against the account, others against the address. The two
// account creations therefore leave the address one request, while each account still has its full
// burst of three. One second at a rate of one gives each used-up allowance a single request back.
TEST_P(ApiTest, RequestsPerClientAreLimited) {
    ServerConfig config;
    config.requestsPerSecond = 1;
    config.requestBurst = 3;
    Restart(config);
    auto a = client().CreateAccount();   // one request of the address's burst
    auto b = client().CreateAccount();   // two
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client().Get("/me", a.token).status, 200);
    Answer limited = client().Get("/me", a.token);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.body["error"], "rate_limited");
    EXPECT_EQ(client().Get("/me", b.token).status, 200) << "each account has its own limit";
    EXPECT_EQ(client().Get("/achievements").status, 200);  // the address's third
    EXPECT_EQ(client().Get("/achievements").status, 429);
    server().Advance(1000);
    EXPECT_EQ(client().Get("/me", a.token).status, 200);
    EXPECT_EQ(client().Get("/achievements").status, 200);
}

// Only Redis can go away under a running server; an embedded file has no outage to heal from.
class RedisOutageTest : public ApiTest {};

// The server is not restarted, so it must reconnect by itself on the first request after Redis
// returns. The nickname shows that Redis came back with its data and not empty.
TEST_P(RedisOutageTest, StoreOutageIsAnsweredWith503AndHeals) {
    auto player = client().CreateAccount("Steady");
    redis().Kill();
    Answer down = client().Get("/me", player.token);
    EXPECT_EQ(down.status, 503);
    EXPECT_EQ(down.body["error"], "store_unavailable");
    ASSERT_TRUE(redis().Start());
    Answer up = client().Get("/me", player.token);
    EXPECT_EQ(up.status, 200) << up.raw;
    EXPECT_EQ(up.body["nickname"], "Steady");
}

// GoogleTest applies this to every TEST_P of ApiTest linked into the program, including those in
// other source files, which must not instantiate the suite again under the same name.
INSTANTIATE_TEST_SUITE_P(Stores, ApiTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), StoreName);
// A derived fixture is a suite of its own and isn't covered by the instantiation above.
INSTANTIATE_TEST_SUITE_P(Stores, RedisOutageTest, ::testing::Values(StoreKind::Redis), StoreName);

}  // namespace
}  // namespace fm::server::test
