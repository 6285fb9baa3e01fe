#pragma once
// A broken configuration record must stop the program at load, with one line naming the file and the
// field, before any start step runs. A case copies the real assets, changes one record's data and runs
// the real binary on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "TestSupport.h"

namespace fm::test {

struct RecordErrorCase {
    const char* what;
    const char* record;                            // a file name in assets/config
    std::function<void(nlohmann::json&)> change;  // applied to the record's "data"
    const char* message;                           // expected in the output
};

inline void PrintTo(const RecordErrorCase& c, std::ostream* os) { *os << c.what; }

inline void ExpectTheRecordStopsTheGame(const RecordErrorCase& c) {
    namespace fs = std::filesystem;
    TempDir dir;
    fs::path assets = dir.Path() / "assets";
    fs::copy(AssetsDir(), assets, fs::copy_options::recursive);
    fs::path file = assets / "config" / c.record;
    std::ifstream in(file);
    nlohmann::json json = nlohmann::json::parse(in);
    in.close();
    c.change(json["data"]);
    std::ofstream(file) << json.dump(2);

    auto result = RunGame("--headless --frames 30 --assets '" + assets.string() + "' --data-dir '" +
                          (dir.Path() / "data").string() + "'");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("start: GameData.Load"), std::string::npos) << "no start step may run";
}

}  // namespace fm::test
