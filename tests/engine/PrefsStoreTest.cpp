/*
 * Checks the basic contract of a preferences store on two implementations, in memory and in
 * SQLite. One shared round trip takes a store through fallbacks, writes, an overwrite and a
 * delete; the SQLite test then closes the file and reads it again. The last test kills a writing
 * child process and expects its values on disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/SqlitePrefsStore.h"

namespace fm {
namespace {

void ExpectRoundTrip(PrefsStore& store) {
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing", 1.0f), 1.0f);
    EXPECT_EQ(store.GetString("missing", "x"), "x");
    store.SetInt("energy", 5);
    store.SetFloat("SoundVolume", 0.25f);
    store.SetString("stamp", "1766455200");
    // Quotes and SQL text have to come back as plain data; a value pasted into a statement would
    // break it or run the DROP.
    store.SetString("quote", "it's \"quoted\"; DROP TABLE prefs; --");
    EXPECT_EQ(store.GetInt("energy"), 5);
    EXPECT_FLOAT_EQ(store.GetFloat("SoundVolume"), 0.25f);
    EXPECT_EQ(store.GetString("stamp"), "1766455200");
    EXPECT_EQ(store.GetString("quote"), "it's \"quoted\"; DROP TABLE prefs; --");
    // A key read as another kind than it was stored reads as the fallback.
    EXPECT_EQ(store.GetInt("stamp", -1), -1);
    store.SetInt("energy", 4);
    EXPECT_EQ(store.GetInt("energy"), 4);
    EXPECT_TRUE(store.HasKey("energy"));
    store.DeleteKey("energy");
    EXPECT_FALSE(store.HasKey("energy"));
}

TEST(PrefsStore, MemoryStoreRoundTrip) {
    MemoryPrefsStore store;
    ExpectRoundTrip(store);
}

TEST(PrefsStore, SqliteStoreRoundTripAndReopen) {
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    {
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_NE(store, nullptr);
        ExpectRoundTrip(*store);
    }
    auto again = SqlitePrefsStore::Open(path);
    ASSERT_NE(again, nullptr);
    // Only the file can supply these now, since the first store went away with its scope.
    EXPECT_FLOAT_EQ(again->GetFloat("SoundVolume"), 0.25f);
    EXPECT_EQ(again->GetString("quote"), "it's \"quoted\"; DROP TABLE prefs; --");
}

TEST(PrefsStore, AWriteSurvivesTheProcessBeingKilled) {
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqlitePrefsStore::Open(path);
        if (!store) _exit(1);
        store->SetInt("maxScore", 4321);
        store->SetString("lastUpdateEnergyTimeStamp", "1766455200");
        raise(SIGKILL);  // no destructor, no close, no checkpoint
        _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that failed to open the store exits with 1 and is not signalled, so the test stops
    // here instead of reporting lost writes.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("maxScore"), 4321);
    EXPECT_EQ(store->GetString("lastUpdateEnergyTimeStamp"), "1766455200");
}

}  // namespace
}  // namespace fm
