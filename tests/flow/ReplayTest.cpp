// Replays: a game recorded with the scripted player plays back headless to the same score, rescued count
// and pond; a damaged replay, or one another version made, is refused with a clear message and status 3;
// a crash keeps the replay of the game in progress; the control protocol saves the current game's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../TestSupport.h"
#include "ReplayTestKit.h"

namespace fm {
namespace {
namespace fs = std::filesystem;

// Runs the real binary to record games, then plays the replay files back in further runs and
// judges them by exit status and printed text. A playback answers 0 when the game ends as
// recorded, 1 when it ends differently and 3 when the file is refused. Replays finds what a run
// left in its data folder, EndOf reads the recorded outcome, and PlayBack starts the second run,
// mostly in a folder of its own so that nothing saved by the first can help it. Tests that alter a
// replay start from Recorded and call test::Resealed when the change must get past the checksum.
std::vector<fs::path> Replays(const fs::path& dataDir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception; the check that playback records nothing relies on this.
    for (const auto& entry : fs::directory_iterator(dataDir / "replays", ec))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    // The names start with date and time, so sorting by name puts the newest last, where callers
    // take it with back().
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be opened reads as an empty string, which the callers' checks then catch.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// game is started on it. An older file of that name is overwritten.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Gives a null value when there is no end line, so callers check is_object() first.
nlohmann::json EndOf(const std::string& replay) {
    auto at = replay.rfind("\nend ");
    if (at == std::string::npos) return nlohmann::json();
    // "\nend " is 5 characters, so the JSON starts at at + 5 and runs to the next newline. With at
    // = 100 and that newline at 160, 55 characters are taken from 105.
    return nlohmann::json::parse(replay.substr(at + 5, replay.find('\n', at + 1) - at - 5));
}

// The arguments pass through a shell, so the quotes keep a path with spaces in one piece. The path
// itself must hold no single quote.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

test::ProcessResult PlayBack(const fs::path& replay, const fs::path& dataDir) {
    return test::RunGame("--headless --replay " + Quoted(replay) + " --data-dir " + Quoted(dataDir));
}

// One recorded game: the flag of its mode, a seed, its length, and how many games the player played before
// it in the same data folder (so it starts from saved progress: the tutorial done, scores, energy).
struct Recording {
    const char* mode;
    uint64_t seed;
    int frames;
    int gamesBefore = 0;
};

class ReplayOfAMode : public ::testing::TestWithParam<Recording> {};

TEST_P(ReplayOfAMode, PlaysBackHeadlessToTheSameScoreRescuedCountAndPond) {
    const Recording& r = GetParam();
    test::TempDir dir;
    std::ostringstream args;
    args << "--headless " << r.mode << " --autoplay --seed " << r.seed << " --frames " << r.frames << " --data-dir "
         << Quoted(dir.Path() / "data");
    // The earlier games use the same arguments and the same data folder, so each leaves its
    // progress and one replay behind.
    for (int i = 0; i < r.gamesBefore; ++i) ASSERT_EQ(test::RunGame(args.str()).status, 0);
    test::ProcessResult recorded = test::RunGame(args.str());
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    auto files = Replays(dir.Path() / "data");
    // With two games before, three files are expected and the last is the one tested. The folder
    // keeps only twenty replays, so gamesBefore must stay below 20.
    ASSERT_EQ(files.size(), static_cast<size_t>(r.gamesBefore + 1)) << recorded.output;
    files = {files.back()};
    nlohmann::json end = EndOf(Read(files[0]));
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["frames"], r.frames);
    EXPECT_EQ(end["how"], "exit");
    ASSERT_FALSE(end["bodies"].empty()) << "a game with an empty pond shows nothing";
    EXPECT_GT(end["rescued"].get<int>(), 0) << "the scripted player rescued nobody; the replay would prove little";

    // The playback folder is new, so any saved progress the game started from has to come out of
    // the replay itself.
    test::ProcessResult played = PlayBack(files[0], dir.Path() / "playback");
    EXPECT_EQ(played.status, 0) << played.output;
    std::ostringstream figures;
    // This must match the game's own line word for word, beginning for the first recording with
    // "replay played to frame 3900: score ".
    figures << "replay played to frame " << r.frames << ": score " << end["score"] << ", " << end["rescued"]
            << " ducks rescued, " << end["bodies"].size() << " bodies";
    EXPECT_NE(played.output.find(figures.str()), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("replay ends the same as the recording"), std::string::npos) << played.output;
    // Playing back records nothing and leaves the player's data alone.
    EXPECT_TRUE(Replays(dir.Path() / "playback").empty());
    EXPECT_FALSE(fs::exists(dir.Path() / "playback" / "prefs.sqlite3"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReplayOfAMode,
                         ::testing::Values(Recording{"--endless", 1, 3900}, Recording{"--endless", 4, 4800},
                                           Recording{"--endless", 11, 5400}, Recording{"--endless", 7, 7500, 2},
                                           Recording{"--leisure", 2, 3300}, Recording{"--level", 3, 3000}));

// A recorded replay to damage: a short autoplayed game.
struct Recorded {
    test::TempDir dir;
    fs::path file;
    std::string text;
    // ASSERT macros cannot be used in a constructor, so a failed recording leaves text empty and
    // each test asserts on that first.
    Recorded() {
        test::ProcessResult run = test::RunGame("--headless --endless --autoplay --seed 2 --frames 900 --data-dir " +
                                                Quoted(dir.Path() / "data"));
        auto files = Replays(dir.Path() / "data");
        // The comma puts both assignments under the if, so file and text are set together or not
        // at all.
        if (run.status == 0 && files.size() == 1) file = files[0], text = Read(file);
    }
};

struct Damage {
    const char* what;
    // Gets the recorded text and returns what to write to disk. It must reseal the text itself if
    // the reason it is after would otherwise be hidden by the checksum.
    std::function<std::string(const std::string&)> damage;
    const char* message;
};

// The header's mode written as `value` instead.
std::function<std::string(const std::string&)> ModeAs(std::string value) {
    // The value goes in as raw JSON: "\"ChessMode\"" yields a string, while "0" yields a number
    // where a name belongs. It is captured by copy because the function returned outlives this
    // call.
    return [value](const std::string& t) {
        const std::string recorded = "\"mode\":\"EndlessMode\"";
        std::string out = t;
        auto at = out.find(recorded);
        // Sealed again, so it is the mode that is refused, not the changed bytes.
        return test::Resealed(at == std::string::npos ? out : out.replace(at, recorded.size(), "\"mode\":" + value));
    };
}

TEST(Replay, ADamagedOrForeignReplayIsRefusedWithAClearMessageAndStatus3) {
    Recorded recorded;
    ASSERT_FALSE(recorded.text.empty());
    const std::vector<Damage> cases = {
        {"cut before its end line", [](const std::string& t) { return t.substr(0, t.rfind("\nend ") + 1); },
         "cut short: the game was not finished writing (no end line)"},
        {"cut in the middle of a line", [](const std::string& t) { return t.substr(0, t.size() / 2); },
         "line "},
        {"from another version",
         [](const std::string& t) {
             // The searched piece is 11 characters long, so at + 11 is the start of the version
             // and the next quote closes it. The text is not resealed: the version is judged
             // before the checksum, so a foreign replay is told its real trouble.
             auto at = t.find("\"version\":\"");
             return t.substr(0, at) + "\"version\":\"0.9.0-elsewhere" + t.substr(t.find('"', at + 11));
         },
         "recorded by version 0.9.0-elsewhere, this is version "},
        {"of a mode this game has not", ModeAs("\"ChessMode\""), "its game mode \"ChessMode\" is not one of this game's"},
        {"with a mode that is no name", ModeAs("0"), "the header is damaged"},
        {"empty", [](const std::string&) { return std::string(); }, "not a replay file"},
        {"not a replay", [](const std::string&) { return std::string("PK\x03\x04 a zip"); }, "not a replay file"},
        {"a touch garbled", [](const std::string& t) {
             std::string out = t;
             auto at = out.find("\nt ");
             // Overwrites the "t", the space and the first digit of the frame, so "t 35 b" becomes
             // "t x5 b".
             return at == std::string::npos ? out : out.replace(at + 1, 3, "t x");
         }, "damaged frame number"},
        {"one digit of a touch changed", [](const std::string& t) {
             std::string out = t;
             auto at = out.find("\nt ");
             // Steps over the frame number and the phase letter to the first digit of the x
             // coordinate: in "t 35 b 270 715" that is the 2 of 270.
             at = out.find_first_of("0123456789", out.find(' ', out.find(' ', at + 3) + 1));
             // The digit always changes, to 2 if it was 1 and to 1 otherwise. The line still reads
             // well, so only the checksum can refuse it.
             out[at] = out[at] == '1' ? '2' : '1';
             return out;
         }, "damaged: the checksum does not match"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path damaged = recorded.dir.Path() / "damaged.replay";
        Write(damaged, c.damage(recorded.text));
        test::ProcessResult played = PlayBack(damaged, recorded.dir.Path() / "playback");
        EXPECT_EQ(played.status, 3) << played.output;
        EXPECT_NE(played.output.find(c.message), std::string::npos) << played.output;
        // The message also has to name the file that was refused.
        EXPECT_NE(played.output.find("replay " + damaged.string() + ": "), std::string::npos) << played.output;
    }
    test::ProcessResult missing = PlayBack(recorded.dir.Path() / "nowhere.replay", recorded.dir.Path() / "playback");
    EXPECT_EQ(missing.status, 3) << missing.output;
    EXPECT_NE(missing.output.find("cannot be read"), std::string::npos) << missing.output;
}

TEST(Replay, APlaybackThatEndsDifferentlyIsReported) {
    Recorded recorded;
    ASSERT_FALSE(recorded.text.empty());
    // Another seed brings other ducks: the recorded touches no longer play the recorded game.
    std::string text = recorded.text;
    auto at = text.find("\"seed\":2");
    ASSERT_NE(at, std::string::npos);
    fs::path changed = recorded.dir.Path() / "changed.replay";
    // Resealed, so that the replay is accepted and played; otherwise it would be refused with
    // status 3 and never reach the comparison.
    Write(changed, test::Resealed(text.replace(at, 8, "\"seed\":9")));
    test::ProcessResult played = PlayBack(changed, recorded.dir.Path() / "playback");
    EXPECT_EQ(played.status, 1) << played.output;
    EXPECT_NE(played.output.find("replay differs from the recording"), std::string::npos) << played.output;
}

// The figures line of a playback.
std::string Figures(const std::string& output) {
    auto at = output.find("replay played to frame");
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

TEST(Replay, RecordedPausesPlayBackInTheirFrames) {
    Recorded recorded;
    ASSERT_FALSE(recorded.text.empty());
    // The player pressed Esc at frame 300 and again at 600: the game stood still for five seconds, so it
    // ends elsewhere than without them, and the same at every playback.
    std::string text = recorded.text;
    std::string lines;
    std::istringstream in(text);
    std::string line;
    // Each flag stays true until its key press has been written, so each goes in once.
    bool first = true, second = true;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        uint64_t frame = 0;
        fields >> kind >> frame;
        // The press goes in ahead of the first line at or past its frame, since frames must not
        // step backwards: with touches at 290 and 310 it lands between them. An end line carries
        // JSON, not a number, so frame reads as 0 there and the line is matched by its kind; this
        // also places the press when no later line exists.
        if ((kind == "t" || kind == "s" || kind == "e" || kind == "end") && first && (kind == "end" || frame >= 300))
            lines += "e 300 esc\n", first = false;
        if ((kind == "t" || kind == "s" || kind == "e" || kind == "end") && second && (kind == "end" || frame >= 600))
            lines += "e 600 esc\n", second = false;
        lines += line + "\n";
    }
    fs::path paused = recorded.dir.Path() / "paused.replay";
    // The copied lines still carry the old checksum, which no longer fits with two lines added.
    Write(paused, test::Resealed(lines));
    test::ProcessResult plain = PlayBack(recorded.file, recorded.dir.Path() / "p0");
    test::ProcessResult once = PlayBack(paused, recorded.dir.Path() / "p1");
    test::ProcessResult twice = PlayBack(paused, recorded.dir.Path() / "p2");
    EXPECT_EQ(plain.status, 0) << plain.output;
    EXPECT_EQ(once.status, 1) << once.output;  // it is not the recorded game any more
    // Two empty strings would be equal, so the comparison below means something only if a figures
    // line was printed.
    ASSERT_FALSE(Figures(once.output).empty()) << once.output;
    EXPECT_EQ(Figures(once.output), Figures(twice.output));
    // Shows that the pauses took effect; if playback ignored them, the two runs above would still
    // agree with each other.
    EXPECT_NE(Figures(once.output), Figures(plain.output));
}

TEST(Replay, AFatalSignalKeepsTheReplayOfTheGameInProgress) {
    test::TempDir dir;
    fs::path data = dir.Path() / "data";
    // The game plays for real-time-free headless frames until it is struck down from outside, a second
    // after its start sequence has run (a sanitized build on a busy machine may take that long to start).
    std::string log = Quoted(data / "floatmere.log");
    // The loop looks for the log line up to 300 times, 0.1 seconds apart, so it waits about 30
    // seconds at most. The last echo reports the game's own status, collected by wait.
    std::string command = "'" + std::string(FLOATMERE_BINARY) + "' --headless --endless --autoplay --seed 3 --data-dir " +
                          Quoted(data) + " >/dev/null 2>&1 & pid=$!; for i in $(seq 300); do grep -q 'start sequence finished' " +
                          log + " 2>/dev/null && break; sleep 0.1; done; sleep 1; kill -SEGV $pid; wait $pid 2>/dev/null; echo status $?";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[256] = {};
    std::string output;
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    // The shell reports death by a signal as 128 plus its number, and SIGSEGV is 11, which makes
    // 139.
    EXPECT_NE(output.find("status 139"), std::string::npos) << output;  // still dies of the signal
    auto files = Replays(data);
    ASSERT_EQ(files.size(), 1u);
    nlohmann::json end = EndOf(Read(files[0]));
    ASSERT_TRUE(end.is_object()) << Read(files[0]).substr(0, 400);
    EXPECT_EQ(end["how"], "signal 11");
    // More than a second of frames, so the playback has something to go through.
    ASSERT_GT(end["frames"].get<uint64_t>(), 60u);

    test::ProcessResult played = PlayBack(files[0], dir.Path() / "playback");
    EXPECT_EQ(played.status, 0) << played.output;
    // How far the game got depends on the machine, so the frame is taken from the replay's end
    // line.
    EXPECT_NE(played.output.find("replay played to frame " + end["frames"].dump()), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("ended by signal 11"), std::string::npos) << played.output;
}

// A reader that goes away (`| head`) ends the run cleanly: status 0, and a whole replay that plays back.
TEST(Replay, ARunWhoseOutputClosesEndsCleanlyWithAWholeReplay) {
    test::TempDir dir;
    fs::path data = dir.Path() / "data";
    // PIPESTATUS belongs to bash, while popen uses sh, hence the inner bash. The escaped dollar
    // keeps sh from expanding it first. Element 0 is the game's status; a plain $? would give that
    // of head. The frame count is far beyond what runs before head has its 20 lines.
    std::string command = "bash -c \"'" + std::string(FLOATMERE_BINARY) +
                          "' --headless --endless --autoplay --seed 1 --frames 500000 --log-stdout --data-dir " + Quoted(data) +
                          " | head -n 20 >/dev/null; echo status \\${PIPESTATUS[0]}\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[256] = {};
    std::string output;
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    // Death by SIGPIPE would show here as 141.
    EXPECT_NE(output.find("status 0"), std::string::npos) << output;
    auto files = Replays(data);
    ASSERT_EQ(files.size(), 1u);
    nlohmann::json end = EndOf(Read(files[0]));
    ASSERT_TRUE(end.is_object()) << "the replay was cut";
    EXPECT_EQ(end["how"], "exit");
    EXPECT_LT(end["frames"].get<uint64_t>(), 500000u) << "it ended when its output closed";
    // Standard output is gone by then, so the reason is looked for in the log file.
    EXPECT_NE(Read(data / "floatmere.log").find("output closed"), std::string::npos);
    test::ProcessResult played = PlayBack(files[0], dir.Path() / "playback");
    EXPECT_EQ(played.status, 0) << played.output;
}

TEST(Replay, TheControlProtocolSavesTheCurrentGamesReplayWhichPlaysBackTheSame) {
    test::TempDir dir;
    fs::path data = dir.Path() / "data";
    fs::path saved = data / "bug.replay";
    fs::path input = dir.Path() / "commands.jsonl";
    {
        std::ofstream commands(input);
        // The save follows the 2400 steps with no step between, so the replay must end at exactly
        // that frame. The second save points outside the allowed folders and must be turned down
        // without ending the run.
        commands << R"({"cmd": "step", "frames": 2400})" << "\n"
                 << nlohmann::json{{"cmd", "saveReplay"}, {"file", saved.string()}}.dump() << "\n"
                 << R"({"cmd": "saveReplay", "file": "/elsewhere/x.replay"})" << "\n"
                 << R"({"cmd": "quit"})" << "\n";
    }
    test::ProcessResult run = test::RunGame("--headless --endless --autoplay --control --seed 6 --data-dir " + Quoted(data) +
                                            " < " + Quoted(input));
    ASSERT_EQ(run.status, 0) << run.output;
    // The text relies on the keys coming out in alphabetical order, as nlohmann::json keeps them
    // by default.
    EXPECT_NE(run.output.find(R"({"frame":2400,"ok":true})"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("must lie inside the current folder or the data folder"), std::string::npos) << run.output;
    nlohmann::json end = EndOf(Read(saved));
    ASSERT_TRUE(end.is_object());
    // "saved" sets a replay written during play apart from one closed by the game's own "exit".
    EXPECT_EQ(end["how"], "saved");
    EXPECT_EQ(end["frames"], 2400);

    test::ProcessResult played = PlayBack(saved, dir.Path() / "playback");
    EXPECT_EQ(played.status, 0) << played.output;
    EXPECT_NE(played.output.find("replay ends the same as the recording"), std::string::npos) << played.output;
}

TEST(Replay, TheDataFolderKeepsTheTwentyNewestReplays) {
    test::TempDir dir;
    fs::path folder = dir.Path() / "data" / "replays";
    fs::create_directories(folder);
    // Counting from 10 keeps the seconds at two digits, 10 to 34, so name order is also time
    // order.
    for (int i = 0; i < 25; ++i) Write(folder / ("20200101-0000" + std::to_string(10 + i) + "-000-1.replay"), "old");
    Write(folder / "notes.txt", "kept: not a replay");
    test::ProcessResult run = test::RunGame("--headless --endless --frames 10 --data-dir " + Quoted(dir.Path() / "data"));
    ASSERT_EQ(run.status, 0) << run.output;
    auto files = Replays(dir.Path() / "data");
    // 25 old files and the run's own make 26, so six have to go: seconds 10 to 15.
    ASSERT_EQ(files.size(), 20u);
    EXPECT_EQ(files.front().filename(), "20200101-000016-000-1.replay");  // the six oldest went
    // rfind from position 0 tests whether the text starts with the magic line. The old files hold
    // just "old", so this shows that the newest file is the one the run wrote.
    EXPECT_EQ(Read(files.back()).rfind(Replay::MagicLine(), 0), 0u);
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

}  // namespace
}  // namespace fm
