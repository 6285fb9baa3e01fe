// What a verifier does with a replay before and while it plays it: the upload's form and gzip, the unpack
// bound, and a replay that would play for hours ending only its child.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "app/ReplayFile.h"
#include "app/ReplayVersion.h"
#include "sdk/ReplayUpload.h"
#include "server/FormData.h"
#include "server/ServerTestSupport.h"
#include "verify/ReplayCheck.h"

namespace fm::test {
namespace {

TEST(ReplayUpload, TheFormCarriesTheValueTheVersionAndTheReplayWhole) {
    std::string text = "floatmere-replay 2\n" + std::string(200000, 'x') + "\n";
    auto body = MakeReplayUploadBody(1234, "1.0.0-abc", text);
    ASSERT_TRUE(body);
    auto fields = server::ParseMultipart(body->bytes, body->contentType);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->find("value")->second, "1234");
    EXPECT_EQ(fields->find("version")->second, "1.0.0-abc");
    EXPECT_LT(fields->find("replay")->second.size(), text.size() / 50);
    EXPECT_EQ(verify::Gunzip(fields->find("replay")->second, 1 << 20), text);
}

TEST(ReplayUpload, UnpackingRefusesWhatIsNotWholeGzipOrSwellsPastItsBound) {
    std::string big(4 << 20, '\0');
    std::string bomb = *GzipCompress(big);
    ASSERT_LT(bomb.size(), 20000u);
    std::string whole = *GzipCompress("a replay");
    struct Case {
        const char* what;
        std::string bytes;
        bool readable;
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"4 MiB of zeros past a 1 MiB bound", bomb, false},
        {"cut short", whole.substr(0, whole.size() - 5), false},
        {"with bytes after it", whole + "tail", false},
        {"not gzip", "floatmere-replay 2\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(verify::Gunzip(c.bytes, 1 << 20).has_value(), c.readable) << c.what;
}

// A replay whose end claims most of a day: its frames are within the file's own limit, and playing them
// is bounded by the job's seconds, after which the child is killed and the worker goes on.
TEST(ReplayBounds, AReplayThatPlaysTooLongOnlyEndsItsChild) {
    Replay replay;
    replay.header = {{"version", ReplayVersion()}, {"seed", 1}, {"mode", ""}, {"screen", {540, 960}}};
    replay.end = {{"frames", Replay::kMaxFrames}, {"how", "exit"}, {"score", 0}, {"rescued", 0}, {"bodies", nlohmann::json::array()}};
    server::test::TempDir work;
    verify::PlayLimits limits;
    limits.seconds = 1;
    auto started = std::chrono::steady_clock::now();
    verify::PlayOutcome outcome = verify::PlayInChild(replay.ToText(), work.path(), limits);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(outcome.kind, verify::PlayOutcome::Kind::Failed) << outcome.detail;
    EXPECT_LT(took, 5.0);
}

}  // namespace
}  // namespace fm::test
