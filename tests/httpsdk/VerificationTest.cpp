// Bests rank only once a verifier has played their replay: the real game, a real floatmere-server and
// real floatmere-verify workers, on SQLite and on a redis-server of the test's own (loopback).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "TestSupport.h"
#include "app/ReplayFile.h"
#include "sdk/ReplayUpload.h"
#include "server/ServerTestSupport.h"
#include "server/VerifyQueue.h"

namespace fm::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
using server::test::ApiClient;
using server::test::Answer;

// Each TEST_P below runs once per value. The two kinds differ in how a test gets an empty store:
// Sqlite uses a new file in the test's own folder, Redis a shared server that is flushed first.
enum class StoreKind { Sqlite, Redis };
const std::string kBoard = "/leaderboard/FloatmereRanking";

// The fixture for the tests that run on both stores. Server, workers and test meet in one store:
// the server queues an upload there, a worker records its verdict there, and queue_ lets the test
// read that verdict or claim a job itself without going through HTTP. Call StartServer before Send
// or Board, because api_ is null until then.
class Verification : public ::testing::TestWithParam<StoreKind> {
protected:
    // Runs once for the whole suite, so the redis-server and the recording are shared by the
    // Sqlite and Redis cases alike.
    static void SetUpTestSuite() {
        redisDir_ = std::make_unique<server::test::TempDir>();
        redis_ = std::make_unique<server::test::RedisProcess>(redisDir_->path());
        // One autoplayed game recorded offline: the material of the edited replays.
        gameDir_ = std::make_unique<server::test::TempDir>();
        ProcessResult run = RunGame("--headless --endless --autoplay --agree-privacy --seed 4 --frames 30000 --data-dir '" +
                                    (gameDir_->path() / "data").string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        // Each file overwrites recorded_, so this relies on the run leaving a single replay
        // behind.
        for (const auto& e : fs::directory_iterator(gameDir_->path() / "data" / "replays")) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            recorded_ = text.str();
        }
    }
    static void TearDownTestSuite() {
        // The server process goes before the folder it was given.
        redis_.reset();
        redisDir_.reset();
        gameDir_.reset();
    }

    void SetUp() override {
        if (GetParam() == StoreKind::Sqlite) {
            store_ = "sqlite:" + (dir_.path() / "store.sqlite3").string();
        } else {
            // Without the flush a game verified in one test would be answered with "already used"
            // in the next, since all of them send the same recording.
            redis_->FlushAll();
            store_ = redis_->Url();
        }
        std::string error;
        // Opened on the same address the server and the workers get, so the test sees their
        // verdicts directly.
        queue_ = server::OpenVerifyQueue(*server::StoreAddress::Parse(store_, error));
    }

    void StartServer(int verifiers) {
        // Port 0 lets the system choose a free port, which is read back through port(). With zero
        // verifiers an upload stays in the queue until the test takes it or starts a worker of its
        // own.
        std::vector<std::string> args{"--port", "0", "--store", store_, "--score-burst", "2147483647", "--rate", "0",
                                      "--portraits", (dir_.path() / "portraits").string(), "--verifier-program", FLOATMERE_VERIFY_BINARY,
                                      "--verifiers", std::to_string(verifiers)};
        server_ = std::make_unique<server::test::ServerProcess>(args, dir_.path());
        api_ = std::make_unique<ApiClient>(server_->port());
    }
    // The takeover test passes a claimAfter of 1, because the default of 30 has to give way for a
    // dead worker's job to be taken over within the time Verdict waits.
    std::unique_ptr<server::test::ChildProcess> StartWorker(const std::string& name, const std::string& claimAfter = "30") {
        return std::make_unique<server::test::ChildProcess>(
            std::vector<std::string>{FLOATMERE_VERIFY_BINARY, "--store", store_, "--name", name, "--claim-after", claimAfter},
            dir_.path(), name);
    }

    // The recorded game as a replay of `account`'s, changed by `edit` and closed with a fresh checksum.
    static std::string ReplayFor(const std::string& account, const std::function<void(Replay&)>& edit = {}) {
        // The version given to Parse is read from the recording itself, so the two agree whatever
        // version the game was built with.
        std::string error;
        auto replay = Replay::Parse(recorded_, HeaderVersionOf(recorded_), error);
        EXPECT_TRUE(replay) << error;
        replay->header["account"] = account;
        // The edit comes after the account is set, so it may replace any header field, and before
        // ToText, so the checksum covers the change.
        if (edit) edit(*replay);
        return replay->ToText();
    }
    static std::string HeaderVersionOf(const std::string& text) {
        // The header is the JSON on the second line, between the first two newlines. With a first
        // line of 5 characters and a header of 15, a is 5 and b is 21, so the substring starts at
        // 6 and is 15 long.
        size_t a = text.find('\n'), b = text.find('\n', a + 1);
        return json::parse(text.substr(a + 1, b - a - 1))["version"];
    }
    static int64_t RecordedBest() {
        std::string error;
        return Replay::Parse(recorded_, HeaderVersionOf(recorded_), error)->end["score"].get<int64_t>();
    }

    Answer Send(const std::string& token, int64_t value, const std::string& replayText, std::string version = "") {
        // An explicit version changes only what the upload states. The replay's own header keeps
        // its version unless an edit changes it too, so a test can make the two differ.
        if (version.empty()) version = HeaderVersionOf(recorded_);
        auto body = MakeReplayUploadBody(value, version, replayText);
        return api_->Send("POST", kBoard, body->bytes, token, body->contentType);
    }
    // Waits for the submission's verdict; "pending" when none came in time.
    std::pair<std::string, std::string> Verdict(const std::string& submission, int seconds = 15) {
        // Twenty polls a second: the default of 15 seconds makes 300 polls of 50 ms. Any state but
        // "pending" ends the wait, "unverifiable" included.
        for (int i = 0; i < seconds * 20; ++i) {
            auto state = queue_->StateOf(submission);
            if (state.first != "pending") return state;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return queue_->StateOf(submission);
    }
    // Asked without a token, so this is the board as the public sees it.
    json Board() { return api_->Get(kBoard).body["entries"]; }

    // Declared first and so destroyed last: the client, the server and the queue are gone before
    // the folder with their store is removed.
    server::test::TempDir dir_;
    std::string store_;
    std::unique_ptr<server::IVerifyQueue> queue_;
    std::unique_ptr<server::test::ServerProcess> server_;
    std::unique_ptr<ApiClient> api_;
    static inline std::unique_ptr<server::test::TempDir> redisDir_, gameDir_;
    static inline std::unique_ptr<server::test::RedisProcess> redis_;
    static inline std::string recorded_;
};

TEST_P(Verification, AnAutoplayedGameSentWithItsBestIsVerifiedAndRanks) {
    StartServer(1);
    server::test::TempDir game;
    std::string url = "http://127.0.0.1:" + std::to_string(server_->port()) + "/";
    // Frames after the game over are idle and cheap: enough of them for the upload on a loaded machine.
    ProcessResult run = RunGame("--headless --endless --autoplay --agree-privacy --seed 4 --frames 600000 --server " + url +
                                " --data-dir '" + (game.path() / "data").string() + "' --log-stdout");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("with its replay"), std::string::npos) << run.output;
    json rows;
    // The game may exit before the worker has decided, so the board is polled for up to 10 seconds
    // (200 times 50 ms). The null json that rows starts as counts as empty, so the board is read
    // at least once.
    for (int i = 0; i < 200 && rows.empty(); ++i, std::this_thread::sleep_for(std::chrono::milliseconds(50))) rows = Board();
    ASSERT_EQ(rows.size(), 1u) << run.output << server_->process().Stderr();
    const std::string sent = "leaderboard submission: ";
    size_t at = run.output.find(sent);
    ASSERT_NE(at, std::string::npos);
    // The ranked value must be the one the game logged on sending. stoll stops at the first
    // character that is not a digit, so the rest of the output does not matter.
    EXPECT_EQ(rows[0]["value"], std::stoll(run.output.substr(at + sent.size())));
}

TEST_P(Verification, OnlyWhatTheReplayProvesEverRanks) {
    StartServer(1);
    auto a = api_->CreateAccount("甲");
    auto b = api_->CreateAccount("乙");
    const int64_t best = RecordedBest();

    // Without a replay nothing is kept.
    Answer bare = api_->Post(kBoard, {{"value", best}}, b.token);
    // The request itself succeeds; only the verification field tells the player that the score was
    // not kept.
    ASSERT_EQ(bare.status, 200) << bare.raw;
    EXPECT_EQ(bare.body["verification"], "no_replay");

    // The value is the score claimed beside the replay, and the replay is a function so that its
    // text is built when its case runs.
    struct Case {
        const char* what;
        std::function<std::string()> replay;
        int64_t value;
        const char* reason;
    };
    // One touch, from the finger going down to its lifting, a little to the side.
    auto moveTouch = [](Replay& r) {
        // Starts at the middle touch and walks forward to the next 'b', so that a whole gesture is
        // moved and not the tail of one. With ten touches whose last five phases are m, e, b, m,
        // e, the search starts at 5 and stops at 7.
        size_t at = r.touches.size() / 2;
        while (r.touches[at].phase != 'b') ++at;
        // The loop tests the touch it has just moved and then steps on, so the closing 'e' is
        // shifted too: touches 7, 8 and 9 in that example.
        do r.touches[at].x += 60;
        while (r.touches[at++].phase != 'e');
    };
    // Used with a claim of best + 100, so claim and end line agree with each other and only
    // playing the game shows that the score is wrong.
    auto raiseScore = [](Replay& r) { r.end["score"] = r.end["score"].get<int64_t>() + 100; };
    const Case cases[] = {
        {"one touch moved", [&] { return ReplayFor(b.objectId, moveTouch); }, best, server::reasons::kDifferentEnd},
        {"the end's score raised", [&] { return ReplayFor(b.objectId, raiseScore); }, best + 100, server::reasons::kDifferentEnd},
        {"a higher claim than the game", [&] { return ReplayFor(b.objectId); }, best + 1, server::reasons::kDifferentEnd},
        {"the end line changed, checksum kept", [&] {
             std::string text = ReplayFor(b.objectId);
             size_t at = text.find("\"how\":\"exit\"");
             // Edited after ToText, so the old checksum stays. Both strings are 12 characters
             // long, which keeps the length of the text unchanged.
             return text.replace(at, 12, "\"how\":\"quit\"");
         }, best, server::reasons::kDamaged},
        {"another account's replay", [&] { return ReplayFor(a.objectId); }, best, server::reasons::kOtherAccount},
    };
    for (const Case& c : cases) {
        Answer sent = Send(b.token, c.value, c.replay());
        ASSERT_EQ(sent.status, 200) << c.what << ": " << sent.raw;
        // Even a damaged replay is accepted as pending; the refusal comes later, as the verdict.
        EXPECT_EQ(sent.body["verification"], "pending") << c.what;
        auto [state, reason] = Verdict(sent.body["submission"]);
        EXPECT_EQ(state, "rejected") << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
    EXPECT_TRUE(Board().empty()) << Board().dump();

    // The genuine replay ranks; a retry of it is the same submission; the same game for another account
    // was used already.
    Answer genuine = Send(a.token, best, ReplayFor(a.objectId));
    ASSERT_EQ(genuine.status, 200) << genuine.raw;
    // This also shows that a rejected attempt does not use a game up: the third case above carried
    // this same play unaltered. The verdict must be in before the copy is sent, or the copy could
    // be judged first.
    EXPECT_EQ(Verdict(genuine.body["submission"]).first, "verified");
    Answer retry = Send(a.token, best, ReplayFor(a.objectId));
    EXPECT_EQ(retry.body["submission"], genuine.body["submission"]);
    // The answer to the retry already carries the verdict, so there is nothing to wait for.
    EXPECT_EQ(retry.body["verification"], "verified");
    Answer copied = Send(b.token, best, ReplayFor(b.objectId));
    // The copy names b's account and has a valid checksum, so it is the play itself that is
    // recognised as used.
    EXPECT_EQ(Verdict(copied.body["submission"]), std::make_pair(std::string("rejected"), std::string(server::reasons::kAlreadyUsed)));
    json rows = Board();
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    EXPECT_EQ(rows[0]["objectId"], a.objectId);
    EXPECT_EQ(rows[0]["value"], best);
    // The worker logs the reason just after the verdict is recorded.
    bool logged = false;
    for (int i = 0; i < 100 && !logged; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(20)))
        logged = server_->process().Stderr().find("rejected, already_used") != std::string::npos;
    EXPECT_TRUE(logged) << server_->process().Stderr();
}

TEST_P(Verification, AnUnknownVersionStaysPendingAndShowsToItsPlayerOnly) {
    StartServer(1);
    auto a = api_->CreateAccount();
    Answer sent = Send(a.token, RecordedBest(), ReplayFor(a.objectId, [](Replay& r) { r.header["version"] = "0.9.0-older"; }),
                       "0.9.0-older");
    ASSERT_EQ(sent.status, 200) << sent.raw;
    // The queue's state is "unverifiable", which ends the wait, although the board shows the same
    // score to its player under the key "pending".
    EXPECT_EQ(Verdict(sent.body["submission"], 3).first, "unverifiable");
    EXPECT_TRUE(Board().empty());
    Answer own = api_->Get(kBoard, a.token);
    EXPECT_EQ(own.body["pending"]["value"], RecordedBest()) << own.raw;
    EXPECT_FALSE(api_->Get(kBoard).body.contains("pending"));
    // A version the worker knows, but not the replay's.
    Answer mismatch = Send(a.token, RecordedBest(), ReplayFor(a.objectId, [](Replay& r) { r.header["version"] = "0.9.0-older"; }));
    EXPECT_EQ(Verdict(mismatch.body["submission"]).second, server::reasons::kVersionMismatch);
}

TEST_P(Verification, AJobItsWorkerDiedWithIsTakenByAnother) {
    // No verifiers, so that the test's own Take below cannot lose the job to a worker.
    StartServer(0);
    auto a = api_->CreateAccount();
    Answer sent = Send(a.token, RecordedBest(), ReplayFor(a.objectId));
    ASSERT_EQ(sent.status, 200) << sent.raw;
    // A worker takes the job and dies with it (killed before it could record a verdict).
    auto taken = queue_->Take("killed-worker", 1000, 2000);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->submissionId, sent.body["submission"]);
    auto other = StartWorker("second", "1");
    EXPECT_EQ(Verdict(sent.body["submission"]).first, "verified") << other->Stderr();
    EXPECT_EQ(Board().size(), 1u);
    // The dead worker's late verdict changes nothing.
    EXPECT_EQ(queue_->Record(*taken, server::Verdict{server::Verdict::Kind::Rejected, "late", ""}, 0).kind,
              server::Verdict::Kind::Verified);
    // Record returned the verdict that already stood, not the rejection passed to it, and the row
    // stays on the board.
    EXPECT_EQ(Board().size(), 1u);
}

// A run that waits for the game server's answers replays without them: it enters the game at the frame
// its recording did. A later run (no tutorial waits for a first touch) is the one that showed it.
TEST(OnlineReplay, ALaterOnlineRunReplaysOfflineToTheSameEnd) {
    server::test::TempDir dir;
    server::test::ServerProcess server({"--port", "0", "--store", "sqlite:" + (dir.path() / "s.sqlite3").string(), "--rate", "0",
                                        "--score-burst", "2147483647", "--rank-unverified"},
                                       dir.path());
    std::string data = (dir.path() / "data").string();
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    // Both runs share one data folder, so the second starts from what the first one saved.
    for (int seed : {4, 5}) {
        ProcessResult run = RunGame("--headless --endless --autoplay --agree-privacy --seed " + std::to_string(seed) +
                                    " --frames 40000 --server " + url + " --data-dir '" + data + "'");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    // The greatest file name is taken as the newest, which relies on the names sorting in the
    // order the replays were written.
    fs::path newest;
    for (const auto& e : fs::directory_iterator(fs::path(data) / "replays"))
        if (newest.empty() || e.path().filename() > newest.filename()) newest = e.path();
    // The replay gets a fresh data folder and no server, so neither saved state nor answers from
    // the network can help it reach the same end.
    ProcessResult replay = RunGame("--headless --replay '" + newest.string() + "' --data-dir '" + (dir.path() / "again").string() +
                                   "' --log-stdout");
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_NE(replay.output.find("replay ends the same as the recording"), std::string::npos) << replay.output;
}

// A worker killed with SIGKILL while its game plays (a replay of most of a day of idle frames, which takes
// seconds): its game ends with it, and after the time-out another worker takes the job and decides it.
TEST_P(Verification, AWorkerKilledMidJobLeavesTheJobToAnother) {
    StartServer(0);
    auto a = api_->CreateAccount();
    // Built by hand with no touches at all. Its only weight is its length, the largest frame count
    // the format names, which keeps a worker busy long enough to be killed.
    Replay idle;
    idle.header = {{"version", HeaderVersionOf(recorded_)}, {"seed", 1}, {"mode", ""}, {"screen", {540, 960}}, {"account", a.objectId}};
    idle.end = {{"frames", Replay::kMaxFrames}, {"how", "saved"}, {"score", 0}, {"rescued", 0}, {"bodies", json::array()}};
    Answer sent = Send(a.token, 0, idle.ToText());
    ASSERT_EQ(sent.status, 200) << sent.raw;
    const std::string frames = std::to_string(Replay::kMaxFrames);
    // Both workers are given a frame limit equal to the replay's length. This one also gets 120
    // seconds for the job, so it is still playing when the kill comes.
    server::test::ChildProcess first({FLOATMERE_VERIFY_BINARY, "--store", store_, "--name", "first", "--max-frames", frames,
                                      "--job-seconds", "120"},
                                     dir_.path(), "first");
    // Mid-job: its game is running as its child.
    bool playing = false;
    // pgrep -P prints the children of the given process and nothing when there are none, so any
    // output means that the game has started. The wait lasts up to 5 seconds.
    for (int i = 0; i < 200 && !playing; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(25)))
        playing = !RunCommand("pgrep -P " + std::to_string(first.Pid())).output.empty();
    ASSERT_TRUE(playing) << first.Stderr();
    first.Kill();
    // The killed worker left no verdict, so the job is still open for another.
    EXPECT_EQ(queue_->StateOf(sent.body["submission"]).first, "pending");
    server::test::ChildProcess second({FLOATMERE_VERIFY_BINARY, "--store", store_, "--name", "second", "--max-frames", frames,
                                       "--job-seconds", "1", "--claim-after", "1"},
                                      dir_.path(), "second");
    // The second worker has one second for a game that takes longer, so the expected verdict is a
    // rejection as unplayable. What counts is that the job was taken over and decided.
    EXPECT_EQ(Verdict(sent.body["submission"]), std::make_pair(std::string("rejected"), std::string(server::reasons::kUnplayable)));
    EXPECT_TRUE(Board().empty());
}

// The lambda names the cases, giving Stores/Verification.<test>/Sqlite and /Redis in place of
// numbers.
INSTANTIATE_TEST_SUITE_P(Stores, Verification, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         [](const auto& info) { return info.param == StoreKind::Sqlite ? "Sqlite" : "Redis"; });

}  // namespace
}  // namespace fm::test
