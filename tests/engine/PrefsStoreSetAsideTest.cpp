// Only a file SQLite reports damaged or not a database, or another program's database, is moved aside:
// under a name of its own, unchanged, with what can still be read of it carried into the fresh store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "PrefsStoreFaults.h"
#include "TestSupport.h"
#include "engine/Log.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

// sqlite3_open alone writes nothing, so the file's bytes come from `sql`. A failing statement is
// an EXPECT, not an ASSERT, so the message is still freed and the connection closed before the
// caller reads the file.
void MakeDatabase(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Gives the first match, or an empty string when there is none; the callers' searches in that
// empty string then fail, so a missing log line is noticed.
std::string LineWith(const std::vector<std::string>& lines, const std::string& text) {
    for (auto& line : lines)
        if (line.find(text) != std::string::npos) return line;
    return "";
}

// Each case sets one of `garbage` and `sql` and leaves the other null. Three of the four are sound
// databases: one lacks the prefs table, one has it with other columns, and one has an application
// id but no tables.
TEST(PrefsStoreSetAside, ABadFileIsMovedAsideUnchangedAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        const char* garbage;  // written as the file, or
        const char* sql;      // a database made with this
        const char* suffix;
        const char* says;
    };
    for (Case c : {Case{"not a database", "this is not a database, but it is somebody's data", nullptr, ".corrupt-",
                        "file is not a database"},
                   Case{"another program's database", nullptr,
                        "CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO scores VALUES (1, 'ann');",
                        ".foreign-", "is not a preferences store"},
                   Case{"a prefs table of another shape", nullptr,
                        "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('maxScore', x'01');",
                        ".foreign-", "is not a preferences store"},
                   Case{"an empty database of another program", nullptr, "PRAGMA application_id = 1234567;", ".foreign-",
                        "is not a preferences store"}}) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        fs::path path = dir.Path() / "prefs.sqlite3";
        if (c.garbage) std::ofstream(path) << c.garbage;
        else MakeDatabase(path, c.sql);
        // Both ways of making the file have closed it by now, the stream being a temporary that
        // ends with its statement, so these are the complete bytes to compare with later.
        std::string original = test::ReadFile(path);
        Log::StartCapture();
        {
            auto store = SqlitePrefsStore::Open(path.string());
            EXPECT_EQ(store->Health(), SaveHealth::Ok);
            EXPECT_FALSE(store->TakeSaveTroubleNotice()) << "a fresh store saves: nothing to tell the player";
            store->SetInt("energy", 3);
            EXPECT_EQ(store->GetInt("energy"), 3);
            // The third case has a row named maxScore in its own prefs table; a row from a table
            // of another shape must not turn up as a saved value.
            EXPECT_FALSE(store->HasKey("maxScore"));
        }
        auto lines = Log::StopCapture();
        std::string line = LineWith(lines, "kept as");
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_NE(line.find("0 saved values carried into a fresh store"), std::string::npos) << line;
        auto asides = test::SetAsideIn(dir.Path());
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(asides[0].rfind(std::string("prefs.sqlite3") + c.suffix, 0), 0u) << asides[0];
        EXPECT_EQ(test::ReadFile(dir.Path() / asides[0]), original) << "never written into";
        EXPECT_EQ(SqlitePrefsStore::Open(path.string())->GetInt("energy"), 3);
    }
}

TEST(PrefsStoreSetAside, WhatCanStillBeReadOfADamagedStoreIsCarriedOver) {
    test::TempDir dir;
    fs::path path = dir.Path() / "prefs.sqlite3";
    // The index is part of the value, so a row restored under the wrong key is noticed: 27 gives
    // "27" followed by a hundred b's. The length also makes 300 rows with their keys large enough
    // for the eight pages asserted below.
    auto valueOf = [](int i) { return std::to_string(i) + std::string(100, 'a' + i % 26); };
    constexpr int kKeys = 300;
    {
        auto store = SqlitePrefsStore::Open(path.string());
        for (int i = 0; i < kKeys; ++i) store->SetString("RankingNickname" + std::to_string(i), valueOf(i));
        store->SetInt("maxScore", 4321);
    }
    // One page in the middle of the file overwritten, as a torn write or a bad sector leaves it.
    {
        auto pages = fs::file_size(path) / 4096;
        ASSERT_GE(pages, 8u);
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // Dividing before multiplying puts the offset on a page boundary: 9 pages give 4 * 4096 =
        // 16384. With at least 8 pages it is never the first page, which holds the database
        // header.
        file.seekp(static_cast<std::streamoff>(pages / 2 * 4096));
        std::string junk(4096, '\x5a');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    Log::StartCapture();
    auto store = SqlitePrefsStore::Open(path.string());
    auto lines = Log::StopCapture();
    std::string line = LineWith(lines, "kept as");
    EXPECT_NE(line.find("is damaged or not a database"), std::string::npos) << line;
    int carried = 0;
    for (int i = 0; i < kKeys; ++i) {
        std::string value = store->GetString("RankingNickname" + std::to_string(i), "lost");
        if (value == "lost") continue;
        EXPECT_EQ(value, valueOf(i));
        ++carried;
    }
    carried += store->GetInt("maxScore") == 4321;
    // The floor is 260. A row takes roughly 120 bytes, so a 4096-byte page holds a little over
    // thirty of them, and 40 leaves some margin.
    EXPECT_GE(carried, kKeys - 40) << "one damaged page costs only the rows on it";
    EXPECT_NE(line.find(std::to_string(carried) + " saved values carried"), std::string::npos) << line;
    EXPECT_EQ(test::SetAsideIn(dir.Path()).size(), 1u);
}

TEST(PrefsStoreSetAside, SetAsidesInTheSameSecondEachKeepTheirOwnName) {
    test::TempDir dir;
    fs::path path = dir.Path() / "prefs.sqlite3";
    std::vector<std::string> contents = {"first bad file", "second bad file", "third bad file"};
    for (auto& content : contents) {
        std::ofstream(path, std::ios::trunc) << content;
        SqlitePrefsStore::Open(path.string());  // set aside, fresh store made and closed again
    }
    auto asides = test::SetAsideIn(dir.Path());
    ASSERT_EQ(asides.size(), contents.size());
    std::vector<std::string> kept;
    for (auto& name : asides) kept.push_back(test::ReadFile(dir.Path() / name));
    // The names need not sort in the order the files were made, so both lists are sorted and
    // compared by content; an aside overwritten by a later one would be missing here.
    std::sort(kept.begin(), kept.end());
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(kept, contents);
}

// A bad file in a folder that cannot be changed is left exactly as it is; the run plays on in memory and
// sets the file aside once the folder is writable again.
TEST(PrefsStoreSetAside, ABadFileThatCannotBeMovedIsLeftAloneUntilItCanBe) {
    test::TempDir dir;
    fs::path path = dir.Path() / "prefs.sqlite3";
    std::ofstream(path) << "not a database";
    test::GiveToPlayer(path);
    test::GiveToPlayer(dir.Path());
    // Without write permission on the folder no entry can be renamed or created in it, whatever
    // the mode of the file. The player owns the folder and can therefore change its mode back from
    // inside the child.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    test::InChild([&] {
        test::BecomePlayer();
        auto store = SqlitePrefsStore::Open(path.string(), test::QuickRetry());
        EXPECT_EQ(store->Health(), SaveHealth::ReadOnly);
        EXPECT_TRUE(store->TakeSaveTroubleNotice());
        store->SetInt("energy", 2);
        EXPECT_EQ(store->GetInt("energy"), 2);
        EXPECT_EQ(test::NamesIn(dir.Path()), std::vector<std::string>{"prefs.sqlite3"});
        EXPECT_EQ(test::ReadFile(path), "not a database");
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        // One call has to do it all: move the bad file aside, make the fresh store and write the
        // energy value kept in memory.
        store->RetryUnsaved();
        EXPECT_EQ(store->Health(), SaveHealth::Ok);
        auto asides = test::SetAsideIn(dir.Path());
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(test::ReadFile(dir.Path() / asides[0]), "not a database");
    });
    EXPECT_EQ(SqlitePrefsStore::Open(path.string())->GetInt("energy"), 2);
}

}  // namespace
}  // namespace fm
