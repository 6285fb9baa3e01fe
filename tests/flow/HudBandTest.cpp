// No ready body drifts under the HUD: in a seeded ten-minute autoplayed endless game of the real binary,
// every ready body's centre lies below the band the display keeps at the top of the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../TestSupport.h"
#include "ui/ScreenBands.h"

namespace fm {
namespace {

TEST(HudBand, NoReadyBodyCentreLiesUnderTheBandInTenMinutesOfPlay) {
    test::TempDir dir;
    std::filesystem::path input = dir.Path() / "commands.jsonl";
    constexpr int kChecks = 1200, kFramesBetween = 30;  // every half second for ten minutes
    {
        std::ofstream commands(input);
        for (int i = 0; i < kChecks; ++i)
            commands << nlohmann::json{{"cmd", "step"}, {"frames", kFramesBetween}}.dump() << "\n"
                     << nlohmann::json{{"cmd", "state"}}.dump() << "\n";
        commands << nlohmann::json{{"cmd", "quit"}}.dump() << "\n";
    }
    std::ostringstream args;
    args << "--headless --endless --autoplay --control --seed 5 --data-dir '" << (dir.Path() / "data").string()
         << "' < '" << input.string() << "'";
    test::ProcessResult run = test::RunGame(args.str());
    ASSERT_EQ(run.status, 0) << run.output;

    // The band's lower edge in world units on the 540 x 960 screen (16 units tall, origin at the centre).
    ScreenBands bands = ScreenBands::ForScreen(540, 960);
    float bandEdge = 8 - 16 * bands.PondTopInset();
    std::istringstream lines(run.output);
    std::string line;
    int states = 0, readySeen = 0;
    while (std::getline(lines, line)) {
        auto answer = nlohmann::json::parse(line, nullptr, false);
        if (!answer.is_object() || !answer.contains("bodies")) continue;
        ++states;
        for (const auto& body : answer["bodies"]) {
            if (!body["ready"].get<bool>()) continue;
            ++readySeen;
            float y = body["pos"][1].get<float>();
            EXPECT_LT(y, bandEdge) << "frame " << answer["frame"] << ": " << body.dump();
        }
    }
    EXPECT_EQ(states, kChecks);
    EXPECT_GT(readySeen, 1000);
}

}  // namespace
}  // namespace fm
