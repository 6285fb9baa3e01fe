// Integers in the file are 64-bit: one beyond what the game keeps is refused, never cut to its low bits.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TestSupport.h"
#include "engine/Log.h"
#include "engine/SqlitePrefsStore.h"

namespace fm {
namespace {

TEST(PrefsStoreWideInt, AnIntegerBeyond32BitsIsRefusedNotCut) {
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    SqlitePrefsStore::Open(path);  // makes the table
    struct Case {
        const char* key;
        long long saved;
        int read;  // with fallback -7
    };
    const Case cases[] = {
        {"energy", 1000000000000000000LL, -7},  // low 32 bits would read as -1486618624
        {"fishCount", 4294967296LL + 5, -7},     // low 32 bits: 5
        {"maxScore", 2147483648LL, -7},
        {"totalScore", 2147483647LL, 2147483647},
        {"minRankingScore", -2147483648LL, -2147483647 - 1},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const Case& c : cases) {
        std::string sql = "INSERT INTO prefs VALUES ('" + std::string(c.key) + "', 0, " + std::to_string(c.saved) + ");";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);

    auto store = SqlitePrefsStore::Open(path);
    Log::StartCapture();
    for (const Case& c : cases) EXPECT_EQ(store->GetInt(c.key, -7), c.read) << c.key;
    auto lines = Log::StopCapture();
    std::string all;
    for (auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("energy, 1000000000000000000, is beyond"), std::string::npos) << all;

    store->SetInt("energy", -3);  // written as an integer of the file's width, and read back exactly
    EXPECT_EQ(SqlitePrefsStore::Open(path)->GetInt("energy"), -3);
}

}  // namespace
}  // namespace fm
