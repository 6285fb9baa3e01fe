// Replays the committed fuzz corpus (tests/fuzz/corpus/README.md): inputs that once crashed or hung a
// reader, reduced, now each answered with a clean error. A crash or hang here fails the test; the readers are fed exactly as
// the fuzz targets in tools/fuzz feed them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "TestPaths.h"  // before the fuzz inputs: they find the assets through it
#include "../../tools/fuzz/FuzzInputs.h"
#include "TestSupport.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

struct Input {
    std::string name;
    std::string text;
};

std::vector<Input> Corpus(const std::string& reader) {
    std::vector<Input> inputs;
    for (const auto& entry : fs::directory_iterator(test::SourceDir() / "tests/fuzz/corpus" / reader)) {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.push_back({entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
    return inputs;
}

// Accepted (""), or one error line that names the file it was read as.
void ExpectCleanOutcome(const std::string& outcome, const std::string& shownName, const std::string& input) {
    if (outcome.empty()) return;
    EXPECT_EQ(outcome.rfind(shownName, 0), 0u) << input << ": " << outcome;
    EXPECT_EQ(outcome.find('\n'), std::string::npos) << input << ": " << outcome;
}

TEST(FuzzCorpus, RecordsEndInCleanErrors) {
    auto inputs = Corpus("record");
    ASSERT_FALSE(inputs.empty());
    for (const Input& input : inputs) ExpectCleanOutcome(fuzz::ReadRecord(input.text), "fuzz/config/Record.json", input.name);
}

TEST(FuzzCorpus, TemplatesEndInCleanErrors) {
    auto app = fuzz::MakeApp();
    auto inputs = Corpus("template");
    ASSERT_FALSE(inputs.empty());
    for (const Input& input : inputs) ExpectCleanOutcome(fuzz::ReadTemplate(*app, input.text), "fuzz/templates/Template.json", input.name);
}

TEST(FuzzCorpus, LayoutsEndInCleanErrors) {
    auto app = fuzz::MakeApp();
    GameObject* canvas = fuzz::MakeCanvas(*app);
    auto inputs = Corpus("layout");
    ASSERT_FALSE(inputs.empty());
    for (const Input& input : inputs) ExpectCleanOutcome(fuzz::ReadLayout(*app, canvas, input.text), "fuzz/menus/Layout.json", input.name);
}

TEST(FuzzCorpus, ReplaysEndInCleanErrors) {
    auto inputs = Corpus("replay");
    ASSERT_FALSE(inputs.empty());
    for (const Input& input : inputs) {
        std::string outcome = fuzz::ReadReplay(input.text);
        EXPECT_FALSE(outcome.empty()) << input.name << ": a damaged replay was taken";
        ExpectCleanOutcome(outcome, "replay: ", input.name);
    }
    std::ifstream seed(test::SourceDir() / "tools/fuzz/seeds/replay/good.replay", std::ios::binary);
    EXPECT_EQ(fuzz::ReadReplay(std::string(std::istreambuf_iterator<char>(seed), {})), "") << "the seed is a good replay";
}

TEST(FuzzCorpus, DeploySettingsEndInCleanProblems) {
    test::TempDir dir;
    fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    auto inputs = Corpus("deploy");
    ASSERT_FALSE(inputs.empty());
    for (const Input& input : inputs) ExpectCleanOutcome(fuzz::ReadDeploySettings(input.text), "deploy.json", input.name);
    fs::current_path(before);
}

TEST(FuzzCorpus, ControlLinesAreAnswered) {
    // Screenshots a line may ask for land in a folder of the test's own.
    test::TempDir dir;
    fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    {
        fuzz::ControlGame game;
        auto inputs = Corpus("control");
        ASSERT_FALSE(inputs.empty());
        for (const Input& input : inputs) {
            std::string last = fuzz::ControlLines(*game.server, input.text);
            EXPECT_FALSE(last.empty()) << input.name << ": no line answered";
        }
        auto state = game.server->Handle(R"({"cmd": "state"})");
        EXPECT_TRUE(state["ok"].get<bool>()) << "the game goes on after the corpus";
    }
    fs::current_path(before);
}

}  // namespace
}  // namespace fm
