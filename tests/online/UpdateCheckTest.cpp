// The update check of the start, against a real server on the loopback interface: the form's fields,
// the update notice, and every bad answer taking the way on to the login.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "../http/LoopbackServer.h"
#include "OnlineFixture.h"
#include "engine/Log.h"
#include "engine/gfx/Presentation.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "services/UpdateGameMenu.h"
#include "screens/HomeMenu.h"

namespace fm {
namespace {

using Answer = std::function<void(httplib::Response&)>;

// Each test runs a whole online game against an in-process HTTP server and watches what the
// start-up update check does with the answer. The server records every form posted to /get_version
// and then lets the test's Answer fill in the response. SetupFor points the game at the server's
// address, and PumpUntil advances the game until GameData reports the login or the notice appears.
// The server is declared before the game in each test, so it is destroyed after the game that
// talks to it.
struct UpdateServer {
    test::LoopbackServer server;
    std::mutex mutex;
    std::vector<std::map<std::string, std::string>> posts;
    std::vector<std::string> contentTypes;

    explicit UpdateServer(Answer answer) {
        // The route is registered before Start, so no request can arrive while it is still
        // missing.
        server.Routes().Post("/get_version", [this, answer](const httplib::Request& req, httplib::Response& res) {
            {
                // The handler runs off the test's own thread, so the tests take the same mutex
                // before reading. The lock ends before answer(res), so an answer that sleeps does
                // not hold it.
                std::lock_guard lock(mutex);
                std::map<std::string, std::string> fields;
                // httplib puts multipart parts in req.files; a URL-encoded form would leave this
                // map empty and fail the field comparisons.
                for (auto& [name, file] : req.files) fields[name] = file.content;
                posts.push_back(fields);
                contentTypes.push_back(req.get_header_value("Content-Type"));
            }
            answer(res);
        });
        server.Start();
    }
};

// Body and status are captured by value because the returned function runs long after this call's
// arguments are gone.
Answer Json(const std::string& body, int status = 200) {
    return [body, status](httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
    };
}

// An empty serverUrl stands for a game without a server, as the last test uses it.
test::OnlineSetup SetupFor(const std::string& serverUrl) {
    test::OnlineSetup setup;
    setup.deploy.serverUrl = serverUrl;
    setup.deploy.appId = "com.floatmere.game";
    return setup;
}

bool LoggedIn() { return GameData::Instance()->isLogin; }

TEST(UpdateCheck, PostsExactlyTheGameIdAndTheBuildNumberAsAForm) {
    UpdateServer s(Json(R"({"update": 0})"));
    test::OnlineGame game(SetupFor(s.server.Url("/")));
    ASSERT_TRUE(game.PumpUntil(LoggedIn));
    std::lock_guard lock(s.mutex);
    // The login comes after the check, so the post is already recorded here; a size of 1 also
    // rules out a repeated request.
    ASSERT_EQ(s.posts.size(), 1u);
    std::map<std::string, std::string> expected{{"gameId", "com.floatmere.game"}, {"bundleVersionCode", "1"}};
    // Comparing whole maps makes an additional field fail as surely as a missing or wrong one.
    EXPECT_EQ(s.posts[0], expected);
    // Only the start of the header is compared, since a multipart type goes on with a boundary
    // that varies.
    EXPECT_EQ(s.contentTypes[0].rfind("multipart/form-data", 0), 0u) << s.contentTypes[0];
}

TEST(UpdateCheck, AnEmptyAppIdIsLeftOutOfTheForm) {
    UpdateServer s(Json(R"({"update": 0})"));
    test::OnlineSetup setup = SetupFor(s.server.Url("/"));
    setup.deploy.appId.clear();
    test::OnlineGame game(std::move(setup));
    ASSERT_TRUE(game.PumpUntil(LoggedIn));
    std::lock_guard lock(s.mutex);
    ASSERT_EQ(s.posts.size(), 1u);
    // The gameId key must be absent altogether; a key with an empty value would not equal this
    // map.
    std::map<std::string, std::string> expected{{"bundleVersionCode", "1"}};
    EXPECT_EQ(s.posts[0], expected);
}

TEST(UpdateCheck, UpdateZeroGoesStraightOnToTheLoginAndHome) {
    UpdateServer s(Json(R"({"update": 0})"));
    test::OnlineGame game(SetupFor(s.server.Url("/")));
    ASSERT_TRUE(game.PumpUntil(LoggedIn));
    EXPECT_FALSE(game.Menu<UpdateGameMenu>()->IsShow());
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
}

TEST(UpdateCheck, UpdateOneShowsTheNoticeAndClosingItGoesOnToTheLogin) {
    UpdateServer s(Json(R"({"update": 1, "version": "1.2.0", "note": "新增关卡模式\n修复已知问题"})"));
    test::OnlineSetup setup = SetupFor(s.server.Url("/"));
    setup.draw = true;
    test::OnlineGame game(std::move(setup));
    UpdateGameMenu* notice = game.Menu<UpdateGameMenu>();
    ASSERT_TRUE(game.PumpUntil([notice] { return notice->IsShow(); }));
    test::RunFrames(game.app(), 2);
    SaveScreenshot(game.app(), std::filesystem::temp_directory_path() / "floatmere_online_update.png");
    EXPECT_EQ(notice->titleText->text, "v1.2.0版本更新内容");
    // In the raw string the \n is two characters that JSON decodes to a line break, which matches
    // the real line break in this literal.
    EXPECT_EQ(notice->updateNoteText->text, "新增关卡模式\n修复已知问题");
    // These extra frames give a login that ignored the notice time to happen, so the next check
    // means more than "not yet".
    test::RunFrames(game.app(), 60);
    EXPECT_FALSE(LoggedIn()) << "the login waits for the notice";
    notice->closeBtn->Click();
    ASSERT_TRUE(game.PumpUntil(LoggedIn));
    EXPECT_FALSE(notice->IsShow());
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
}

TEST(UpdateCheck, TheUpdateButtonOpensTheStorePageAndLogsWhetherItDid) {
    UpdateServer s(Json(R"({"update": 1, "version": "1.2.0", "note": "n"})"));
    test::OnlineSetup setup = SetupFor(s.server.Url("/"));
    setup.deploy.storePageUrl = "https://store.example/floatmere";
    test::OnlineGame game(std::move(setup));
    UpdateGameMenu* notice = game.Menu<UpdateGameMenu>();
    ASSERT_TRUE(game.PumpUntil([notice] { return notice->IsShow(); }));
    // Capture begins once the notice is up, so the lines searched below come from the click and
    // the frames after it.
    Log::StartCapture();
    notice->updateBtn->Click();
    test::RunFrames(game.app(), 2);
    auto lines = Log::StopCapture();
    // Equality with a one-element list also proves that a single click opens the page just once.
    EXPECT_EQ(game.opened, std::vector<std::string>{"https://store.example/floatmere"});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I ShowUpdateGame true"), lines.end());
}

// One row of the table below; name becomes the suffix of the generated test's name, so it must be
// unique and hold only letters, digits or underscores.
struct BadAnswer {
    const char* name;
    Answer answer;
};

class UpdateCheckBadAnswer : public ::testing::TestWithParam<BadAnswer> {};

// Each logs "请求错误", shows no notice and goes on to the login, within the check's timeout.
TEST_P(UpdateCheckBadAnswer, IsARequestErrorAndTheStartGoesOn) {
    UpdateServer s(GetParam().answer);
    test::OnlineSetup setup = SetupFor(s.server.Url("/"));
    setup.updateCheckTimeoutMs = 1000;
    // Capture starts before the game is built because the check can already log during
    // construction.
    Log::StartCapture();
    test::OnlineGame game(std::move(setup));
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.PumpUntil(LoggedIn, 5));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I 请求错误"), lines.end());
    EXPECT_FALSE(game.Menu<UpdateGameMenu>()->IsShow());
    // The 2.0 s limit lies between the 1.0 s timeout and the Slow answer's 2.5 s delay, so waiting
    // for that answer would fail here.
    EXPECT_LT(seconds, 2.0) << "the check gives up at its timeout";
}

// The update field counts only as a JSON integer: "1", 1.0 and true are all refused, though each
// resembles the accepted 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateCheckBadAnswer,
    ::testing::Values(BadAnswer{"ServerError", Json(R"({"status": 500})", 500)},
                      BadAnswer{"NotFound", Json(R"({"status": 404})", 404)},
                      BadAnswer{"NotJson", [](httplib::Response& res) { res.set_content("<html>upgrade</html>", "text/html"); }},
                      BadAnswer{"NoUpdateField", Json(R"({"version": "1.2.0"})")},
                      BadAnswer{"UpdateAsText", Json(R"({"update": "1", "version": "1.2.0"})")},
                      BadAnswer{"UpdateAsFraction", Json(R"({"update": 1.0, "version": "1.2.0"})")},
                      BadAnswer{"UpdateAsBoolean", Json(R"({"update": true})")},
                      BadAnswer{"NotAnObject", Json(R"([1])")},
                      BadAnswer{"Slow", [](httplib::Response& res) {
                                    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                                    // This body alone would bring up the notice, so the case fails
                                    // if the late answer is still acted on.
                                    res.set_content(R"({"update": 1})", "application/json");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateCheck, AServerThatIsDownIsARequestError) {
    // The address is kept outside the block: the server must start to have one, and leaving the
    // block destroys it, so the game then calls a port where it no longer listens.
    std::string url;
    {
        test::LoopbackServer closed;
        closed.Start();
        url = closed.Url("/");
    }
    Log::StartCapture();
    test::OnlineGame game(SetupFor(url));
    ASSERT_TRUE(game.PumpUntil(LoggedIn, 5));
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I 请求错误"), lines.end());
}

TEST(UpdateCheck, WithoutAServerTheOfflineGameLogsARequestErrorAndGoesOnAtOnce) {
    Log::StartCapture();
    test::OnlineGame game(SetupFor(""));
    // No frames are pumped before this point, so both the error line and the login must come from
    // the game's construction itself.
    auto lines = Log::StopCapture();
    EXPECT_TRUE(LoggedIn());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I 请求错误"), lines.end());
}

}  // namespace
}  // namespace fm
