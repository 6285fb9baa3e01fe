// Recorded seeds: an autoplayed headless endless game of the real binary, driven through the control
// protocol, must end with the same score, the same pond and the same last frame, pixel for pixel, as when
// the figures below were recorded. Any change that reshapes the code without meaning to change the game
// keeps these; a change that means to change the game records them anew (the failure prints the new
// figures).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../TestSupport.h"

namespace fm {
namespace {

struct Recorded {
    uint64_t seed;
    int frames;
    int score;
    int rescued;
    size_t bodies;
    uint64_t pixelHash;  // FNV-1a over the RGBA rows of the last frame
};

// FNV-1a over the pixels as RGBA, row by row, so the file's compression does not enter the figure.
uint64_t PixelHash(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 0;
    uint64_t hash = 1469598103934665603ull;
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w * 4; ++x) {
            hash ^= pixels[y * rgba->pitch + x];
            hash *= 1099511628211ull;
        }
    SDL_FreeSurface(rgba);
    return hash;
}

class RecordedSeed : public ::testing::TestWithParam<Recorded> {};

TEST_P(RecordedSeed, PlaysTheSameGameToTheSameLastFrame) {
    const Recorded& expected = GetParam();
    test::TempDir dir;
    // Screenshots may only be written into the data folder (or the current one).
    std::filesystem::path shot = dir.Path() / "data" / "last.png";
    std::filesystem::path input = dir.Path() / "commands.jsonl";
    {
        std::ofstream commands(input);
        commands << nlohmann::json{{"cmd", "step"}, {"frames", expected.frames}}.dump() << "\n"
                 << nlohmann::json{{"cmd", "state"}}.dump() << "\n"
                 << nlohmann::json{{"cmd", "screenshot"}, {"file", shot.string()}}.dump() << "\n"
                 << nlohmann::json{{"cmd", "quit"}}.dump() << "\n";
    }
    std::ostringstream args;
    args << "--headless --endless --autoplay --control --seed " << expected.seed << " --data-dir '"
         << (dir.Path() / "data").string() << "' < '" << input.string() << "'";
    test::ProcessResult run = test::RunGame(args.str());
    ASSERT_EQ(run.status, 0) << run.output;

    // The answers come one a line; the second is the state.
    std::istringstream lines(run.output);
    std::string line;
    nlohmann::json state;
    while (std::getline(lines, line)) {
        auto answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_object() && answer.contains("score")) state = answer;
    }
    ASSERT_TRUE(state.is_object()) << run.output;
    int score = state["score"].get<int>();
    int rescued = state["rescued"].get<int>();
    size_t bodies = state["bodies"].size();
    uint64_t hash = PixelHash(shot);
    EXPECT_EQ(score, expected.score);
    EXPECT_EQ(rescued, expected.rescued);
    EXPECT_EQ(bodies, expected.bodies);
    EXPECT_EQ(hash, expected.pixelHash);
    if (score != expected.score || rescued != expected.rescued || bodies != expected.bodies ||
        hash != expected.pixelHash)
        ADD_FAILURE() << "now: {" << expected.seed << ", " << expected.frames << ", " << score << ", " << rescued
                      << ", " << bodies << ", " << hash << "ull}";
}

// Ten minutes of frames each: the tutorial, combos, the waves well past the start and the game over
// (these games last 5 to 7 minutes).
INSTANTIATE_TEST_SUITE_P(Seeds, RecordedSeed,
                         ::testing::Values(Recorded{1, 36000, 391, 218, 22, 6238577354516888551ull},
                                           Recorded{2, 36000, 200, 128, 26, 5525397816802884984ull},
                                           Recorded{3, 36000, 299, 171, 19, 11534113641791297401ull}));

}  // namespace
}  // namespace fm
