/*
 * Runs the HTTP client over real sockets against a loopback server whose routes answer well,
 * wrongly, late, too large, without end or with a redirect. Requests start on the test's thread,
 * and their results reach tasks and callbacks while the app runs frames, so the tests pump frames
 * through Wait and PumpUntil instead of just blocking. Routes are registered before the server
 * starts, and handlers that linger watch its stopping flag. Closing an app, refusing a certificate
 * and redacting URLs are tested with objects of their own.
 */
#include <gtest/gtest.h>

#include <thread>

#include "HttpTestKit.h"
#include "LoopbackServer.h"
#include "TestSupport.h"
#include "engine/Log.h"

namespace fm {
namespace {

using Kind = HttpError::Kind;
using json = nlohmann::json;

// Short bounds keep the slow cases quick; the client's defaults are a few seconds.
constexpr HttpLimits kQuick{64 * 1024, 500, 800};

// Member order matters: http is taken from app, so app comes first. Destruction runs in reverse,
// so the server stops, cutting short its naps and endless answers, before the app goes.
struct HttpClientTest : ::testing::Test {
    App app{App::Options{}};
    test::LoopbackServer server;
    HttpClient& http = HttpClient::Of(app);

    void SetUp() override {
        auto& r = server.Routes();
        // Sends the received form fields back as JSON, so a test can compare what arrived with
        // what it sent.
        r.Post("/get_version", [](const httplib::Request& req, httplib::Response& res) {
            json fields = json::object();
            for (auto& [name, file] : req.files) fields[name] = file.content;
            res.set_content(json{{"update", 1}, {"version", "1.2.0"}, {"fields", fields}}.dump(), "application/json");
        });
        r.Get("/echo-header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(json{{"token", req.get_header_value("X-Client-Token")}}.dump(), "application/json");
        });
        r.Post("/echo-body", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(json{{"received", json::parse(req.body)}, {"type", req.get_header_value("Content-Type")}}.dump(),
                            "application/json");
        });
        r.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"error":"store down"})", "application/json");
        });
        // The status is a plain 200, so only parsing the body can reveal that this answer is bad.
        r.Get("/notjson", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>oops</html>", "text/html"); });
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Nap(3000);
            res.set_content("{}", "application/json");
        });
        // This body of 2 MiB goes out with its length declared, unlike the flood route, so the
        // size bound is tried both ways.
        r.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 * 1024 * 1024, 'x'), "application/octet-stream");
        });
        // No declared length and no end: fast chunks run into the size bound, a trickle into the time bound.
        auto endless = [this](int chunkBytes, int napMs) {
            // The two numbers are captured by value because the call to endless has returned long
            // before a request runs this handler.
            return [this, chunkBytes, napMs](const httplib::Request&, httplib::Response& res) {
                res.set_chunked_content_provider("application/json", [this, chunkBytes, napMs](size_t, httplib::DataSink& sink) {
                    // Returning false ends the answer. Without this check an endless answer would
                    // keep its handler busy and the server could not stop.
                    if (server.Stopping()) return false;
                    std::string chunk(chunkBytes, ' ');
                    // A failed write means the client has hung up, which is how these answers
                    // normally end.
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                    server.Nap(napMs);
                    return true;
                });
            };
        };
        r.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo-header"); });
        // At 16 KiB a chunk, four chunks fill the 64 KiB of kQuick and the fifth passes it.
        r.Get("/flood", endless(16 * 1024, 0));
        // One byte every 50 ms is about 20 bytes a second, so 64 KiB would take close to an hour
        // and the time bound comes first.
        r.Get("/trickle", endless(1, 50));
        server.Start();
    }
};

// The url is taken by value so that it lives in the coroutine across the suspension. The client
// and both pointers belong to the caller and must outlive the task.
Task<void> AskForVersion(HttpClient& http, std::string url, std::optional<HttpResult<json>>* out,
                         std::thread::id* thread) {
    // Built before the co_await: GCC mishandles braced lists of literals inside an await expression.
    std::vector<HttpFormField> fields{{"gameId", "fm-42"}, {"bundleVersionCode", "7"}};
    HttpResult<json> r = co_await http.PostForm(url, std::move(fields));
    *thread = std::this_thread::get_id();
    // Filled last, because the caller takes a value here as the sign that the thread id is set
    // too.
    out->emplace(r);
}

TEST_F(HttpClientTest, FormPostSendsTheFieldsAndDeliversTheJsonToAnAwaitingTask) {
    std::optional<HttpResult<json>> answer;
    std::thread::id deliveredOn;
    app.GetScheduler().Spawn(AskForVersion(http, server.Url("/get_version"), &answer, &deliveredOn));
    ASSERT_TRUE(test::PumpUntil(app, [&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->Ok()) << answer->Error().message;
    EXPECT_EQ(answer->Value()["update"], 1);
    EXPECT_EQ(answer->Value()["fields"], (json{{"gameId", "fm-42"}, {"bundleVersionCode", "7"}}));
    // The task resumes on the thread that runs the frames, not on the client's worker.
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, JsonGetAndPostCarryHeadersAndBody) {
    // The true marks the header as secret. That hides it from the log and stops redirects, but the
    // server must still receive the real value.
    auto got = test::Wait(app, http.GetJson(server.Url("/echo-header"), {{"X-Client-Token", "abc123", true}}));
    ASSERT_TRUE(got.Ok());
    EXPECT_EQ(got.Value()["token"], "abc123");

    bool called = false;
    http.PostJson(server.Url("/echo-body"), json{{"value", 123}}).Then([&](const HttpResult<json>& r) {
        // Set before the assertions: a failing ASSERT leaves only this lambda, and the wait below
        // should still end at once.
        called = true;
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Value()["received"]["value"], 123);
        EXPECT_EQ(r.Value()["type"], "application/json");
    });
    EXPECT_FALSE(called) << "results never arrive inside the call";
    ASSERT_TRUE(test::PumpUntil(app, [&] { return called; }));
}

// The status is 0 when the client gave up on the answer, even if the server had begun with a 200,
// as /huge does. /notjson keeps its 200 because the whole answer arrived.
struct BadAnswer {
    const char* path;
    Kind kind;
    int status;
};

TEST_F(HttpClientTest, EveryBadAnswerIsAnErrorValueOfItsKind) {
    const BadAnswer cases[] = {
        {"/status500", Kind::Status, 500}, {"/missing", Kind::Status, 404}, {"/notjson", Kind::BadBody, 200},
        {"/slow", Kind::Timeout, 0},       {"/huge", Kind::TooLarge, 0},    {"/flood", Kind::TooLarge, 0},
        {"/trickle", Kind::Timeout, 0},
    };
    std::vector<HttpCall<json>> calls;
    // All the requests start before the first wait, so the slow ones run out their time side by
    // side instead of adding up.
    for (const BadAnswer& c : cases) calls.push_back(http.GetJson(server.Url(c.path), {}, kQuick));
    for (size_t i = 0; i < calls.size(); ++i) {
        HttpResult<json> r = test::Wait(app, calls[i]);
        ASSERT_FALSE(r.Ok()) << cases[i].path;
        // Wait reports its own giving up as Transport, which no case here expects, so a stuck
        // request cannot pass as one of them.
        EXPECT_EQ(r.Error().kind, cases[i].kind) << cases[i].path << ": " << r.Error().message;
        EXPECT_EQ(r.Error().status, cases[i].status) << cases[i].path;
    }
    EXPECT_EQ(http.InFlight(), 0u);
}

// The error carries the body as raw text, so a caller that wants the server's reason parses it
// itself.
TEST_F(HttpClientTest, AnHttpErrorKeepsTheServersBodyForTheCaller) {
    auto r = test::Wait(app, http.GetJson(server.Url("/status500")));
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(json::parse(r.Error().body)["error"], "store down");
}

TEST_F(HttpClientTest, NoServerOrNoWebAddressIsATransportError) {
    // Starting and stopping a server yields a port that was just free and that nobody listens on
    // any more.
    test::LoopbackServer closed;
    closed.Start();
    std::string url = closed.Url("/get_version");
    closed.Stop();
    for (const std::string& address : {url, std::string("get_version"), std::string("ftp://127.0.0.1/x")}) {
        auto r = test::Wait(app, http.PostForm(address, {{"gameId", "x"}}, {}, kQuick));
        ASSERT_FALSE(r.Ok()) << address;
        EXPECT_EQ(r.Error().kind, Kind::Transport) << address;
    }
}

TEST_F(HttpClientTest, FailureLinesNameTheRequestButNeverASecret) {
    Log::StartCapture();
    // Authorization is not marked secret here, yet its value must stay out of the log as well.
    // X-Trace shows that ordinary headers are still written in full.
    auto r = test::Wait(app, http.GetJson(server.Url("/status500?token=hidden-in-query"),
                                          {{"X-Client-Token", "s3cr3t-token-value", true}, {"X-Trace", "t-1"},
                                           {"Authorization", "Bearer s3cr3t-bearer"}}));
    // Capture ends before the first assertion, so a failing test does not leave it switched on.
    auto lines = Log::StopCapture();
    ASSERT_FALSE(r.Ok());
    std::string all;
    for (auto& l : lines) all += l + "\n";
    EXPECT_NE(all.find("/status500"), std::string::npos) << all;
    EXPECT_NE(all.find("X-Client-Token: <redacted>"), std::string::npos) << all;
    EXPECT_NE(all.find("X-Trace: t-1"), std::string::npos) << all;
    // Both secret values begin with this text, so one search covers the two.
    EXPECT_EQ(all.find("s3cr3t"), std::string::npos) << all;
    EXPECT_EQ(all.find("hidden-in-query"), std::string::npos) << all;
}

TEST_F(HttpClientTest, MoreRequestsThanTransfersAtOnceAllComplete) {
    std::vector<HttpCall<json>> calls;
    // Every fourth request, at 0, 4, 8, 12 and 16, gets a body that is not JSON: five must fail
    // and fifteen succeed, so a result handed to the wrong call would show.
    for (int i = 0; i < 20; ++i) calls.push_back(http.GetJson(server.Url(i % 4 ? "/echo-header" : "/notjson")));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(test::Wait(app, calls[i]).Ok(), i % 4 != 0) << i;
    EXPECT_EQ(http.InFlight(), 0u);
}

TEST_F(HttpClientTest, ACancelledRequestDeliversNothing) {
    bool delivered = false;
    HttpCall<json> call = http.GetJson(server.Url("/slow"));
    call.Then([&](const HttpResult<json>&) { delivered = true; });
    http.Cancel(call.id);
    // The limit of 2 s is shorter than the 3 s nap of /slow, so the count must fall because of the
    // cancel and not because the answer came.
    ASSERT_TRUE(test::PumpUntil(app, [&] { return http.InFlight() == 0; }, 2.0));
    // The condition is never true on purpose: this just runs frames for another 0.2 s, giving a
    // late delivery its chance to show up.
    test::PumpUntil(app, [] { return false; }, 0.2);
    EXPECT_FALSE(delivered);
}

TEST_F(HttpClientTest, ACancelBetweenTheAnswerAndItsDeliveryStillHolds) {
    bool delivered = false;
    HttpCall<json> call = http.GetJson(server.Url("/echo-header"));
    call.Then([&](const HttpResult<json>&) { delivered = true; });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Sleeps without running a frame, since a frame would deliver the answer and close the gap
    // this test needs.
    while (app.Completions().Pending() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(app.Completions().Pending(), 1u) << "the answer is in, not yet delivered";
    http.Cancel(call.id);
    // One frame takes up the waiting completion, which must then drop the result instead of
    // calling back.
    app.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(http.InFlight(), 0u);
}

TEST_F(HttpClientTest, AnAppClosingWithRequestsInFlightStopsCleanly) {
    // A separate app, so that the test can close it while the fixture's server is still sending.
    auto other = std::make_unique<App>(App::Options{});
    HttpClient& client = HttpClient::Of(*other);
    int delivered = 0;
    for (int i = 0; i < 3; ++i) client.GetJson(server.Url("/trickle")).Then([&](const HttpResult<json>&) { ++delivered; });
    ASSERT_EQ(client.InFlight(), 3u);
    // The trickle never ends: closing must abandon it, not sit out its 8 s bound.
    auto start = std::chrono::steady_clock::now();
    other.reset();  // joins the worker; the abandoned requests deliver nothing
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(delivered, 0);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyByRequestsWithoutSecrets) {
    auto plain = test::Wait(app, http.GetJson(server.Url("/moved"), {{"X-Trace", "t-2"}}));
    ASSERT_TRUE(plain.Ok()) << plain.Error().message;
    // libcurl would hand the token to wherever the redirect points.
    auto secret = test::Wait(app, http.GetJson(server.Url("/moved"), {{"X-Client-Token", "abc", true}}));
    ASSERT_FALSE(secret.Ok());
    // The redirect itself becomes the result, and a 302 counts as an error like any other status
    // that is not a success.
    EXPECT_EQ(secret.Error().kind, Kind::Status);
    EXPECT_EQ(secret.Error().status, 302);
}

TEST(HttpsTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
    test::TempDir dir;
    std::string cert = (dir.Path() / "cert.pem").string(), key = (dir.Path() / "key.pem").string();
    // The -nodes option leaves the key without a passphrase, so the server can load it unattended.
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                       "' -out '" + cert + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl makes the test's self-signed certificate";
    test::LoopbackServer tls(cert, key);
    tls.Routes().Get("/get_version", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"update":0})", "application/json");
    });
    tls.Start();
    App app{App::Options{}};
    auto r = test::Wait(app, HttpClient::Of(app).GetJson(tls.Url("/get_version"), {}, kQuick));
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error().kind, Kind::Transport);
    // A refused connection or an expired wait would also be Transport. The message shows that the
    // certificate was the cause.
    EXPECT_NE(r.Error().message.find("certificate"), std::string::npos) << r.Error().message;
}

TEST(RedactUrlTest, DropsUserInfoAndQuery) {
    // The mark left after the question mark tells a log reader that a query was there without
    // showing it.
    EXPECT_EQ(RedactUrl("https://user:pw@example.com/a/b?key=1"), "https://example.com/a/b?…");
    EXPECT_EQ(RedactUrl("http://127.0.0.1:80/get_version"), "http://127.0.0.1:80/get_version");
}

}  // namespace
}  // namespace fm
