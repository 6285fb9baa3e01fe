// A store that is locked, full or read-only is kept where it is with its write-ahead log: its values are
// read, changes are kept in memory and saved once it works again, and nothing saved is ever replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "PrefsStoreFaults.h"
#include "TestSupport.h"
#include "engine/Log.h"

namespace fm {
namespace {

namespace fs = std::filesystem;
using test::QuickRetry;

// What a player has saved before the trouble: one value in the file itself, one left in the log only.
void SaveProgress(const std::string& path, bool leaveInLog) {
    {
        auto store = SqlitePrefsStore::Open(path);
        store->SetInt("maxScore", 4321);
        store->SetString("dressIds", "duckDressDefault,ringDressDefault,ringGold");
    }
    if (leaveInLog) test::WriteAndDie(path, [](SqlitePrefsStore& s) { s.SetInt("fishCount", 77); });
}

void ExpectProgress(PrefsStore& store, bool leftInLog) {
    EXPECT_EQ(store.GetInt("maxScore"), 4321);
    EXPECT_EQ(store.GetString("dressIds"), "duckDressDefault,ringDressDefault,ringGold");
    if (leftInLog) {
        EXPECT_EQ(store.GetInt("fishCount"), 77);
    }
}

// Reopened afterwards: the old progress and every change made during the trouble, nothing set aside.
void ExpectAllSaved(const fs::path& dir, const std::string& path, bool hadProgress, bool leftInLog) {
    auto again = SqlitePrefsStore::Open(path);
    EXPECT_EQ(again->Health(), SaveHealth::Ok);
    if (hadProgress) ExpectProgress(*again, leftInLog);
    EXPECT_EQ(again->GetInt("energy"), 4);
    EXPECT_EQ(again->GetString("todayTime"), "2026-12-24");
    EXPECT_TRUE(test::SetAsideIn(dir).empty()) << "nothing may be set aside";
}

// The game's writes while the store cannot save: kept, and read back from memory.
void PlayWhileTroubled(SqlitePrefsStore& store) {
    store.SetInt("energy", 4);
    store.SetString("todayTime", "2026-12-24");
    EXPECT_EQ(store.GetInt("energy"), 4);
    EXPECT_EQ(store.GetString("todayTime"), "2026-12-24");
    EXPECT_GE(store.UnsavedCount(), 2u);
}

TEST(PrefsStoreFaults, AFullDiskKeepsTheStoreAndSavesOnceThereIsRoom) {
    struct Case {
        const char* name;
        bool hasProgress;
        bool leftInLog;
        bool fullAtStart;  // else the disk fills while playing
    };
    for (auto kind : test::FullableDisk::Available())
        for (Case c : {Case{"clean store, full at start", true, false, true},
                       Case{"store with its log, full at start", true, true, true},
                       Case{"no store yet, full at start", false, false, true},
                       Case{"disk fills while playing", true, true, false}}) {
            SCOPED_TRACE(std::string(test::FullableDisk::Name(kind)) + ": " + c.name);
            test::TempDir dir;
            test::InChild([&] {
                test::FullableDisk disk;
                if (!disk.Mount(kind, dir.Path())) {
                    std::printf("skipped: %s not available here\n", test::FullableDisk::Name(kind));
                    return;
                }
                std::string path = (dir.Path() / "prefs.sqlite3").string();
                if (c.hasProgress) SaveProgress(path, c.leftInLog);
                {
                    std::unique_ptr<SqlitePrefsStore> store;
                    if (c.fullAtStart) {
                        disk.Fill();
                        store = SqlitePrefsStore::Open(path, QuickRetry());
                    } else {
                        store = SqlitePrefsStore::Open(path, QuickRetry());
                        EXPECT_EQ(store->Health(), SaveHealth::Ok);
                        disk.Fill();
                    }
                    // Under a size limit even the log's index cannot be rebuilt (no write past the limit
                    // works, not even inside a file): such a store is unreadable until the limit goes.
                    bool readable = !(kind == test::FullableDisk::Kind::SizeLimit && c.leftInLog && c.fullAtStart);
                    if (c.hasProgress && readable) ExpectProgress(*store, c.leftInLog);
                    PlayWhileTroubled(*store);
                    EXPECT_EQ(store->Health(), SaveHealth::WritesFailing);
                    EXPECT_TRUE(store->TakeSaveTroubleNotice());
                    EXPECT_FALSE(store->TakeSaveTroubleNotice()) << "the player is told once";
                    store->RetryUnsaved();
                    EXPECT_EQ(store->Health(), SaveHealth::WritesFailing);
                    disk.Free();
                    store->RetryUnsaved();
                    EXPECT_EQ(store->Health(), SaveHealth::Ok);
                    EXPECT_EQ(store->UnsavedCount(), 0u);
                    EXPECT_FALSE(store->TakeSaveTroubleNotice());
                }
                ExpectAllSaved(dir.Path(), path, c.hasProgress, c.leftInLog);
            });
        }
}

TEST(PrefsStoreFaults, AStoreLockedByAnotherProgramIsReadAndSavedWhenTheLockGoes) {
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    SaveProgress(path, true);
    {
        test::LockHolder other(path, false);
        ASSERT_TRUE(other.Locked());
        auto started = std::chrono::steady_clock::now();
        auto store = SqlitePrefsStore::Open(path, QuickRetry());
        ExpectProgress(*store, true);  // the lock keeps writers out, not readers
        PlayWhileTroubled(*store);
        EXPECT_EQ(store->Health(), SaveHealth::WritesFailing);
        EXPECT_TRUE(store->TakeSaveTroubleNotice());
        store->RetryUnsaved();  // still locked: a short try, nothing lost
        EXPECT_EQ(store->Health(), SaveHealth::WritesFailing);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        other.Release();
        store->RetryUnsaved();
        EXPECT_EQ(store->Health(), SaveHealth::Ok);
        store->SetInt("maxScore", 5000);  // and from now on every change is saved at once
        EXPECT_EQ(store->UnsavedCount(), 0u);
    }
    auto again = SqlitePrefsStore::Open(path);
    EXPECT_EQ(again->GetInt("maxScore"), 5000);
    EXPECT_EQ(again->GetInt("fishCount"), 77);
    EXPECT_EQ(again->GetInt("energy"), 4);
    EXPECT_FALSE(again->HasKey("lockedBy")) << "the other program's transaction was its own";
    EXPECT_TRUE(test::SetAsideIn(dir.Path()).empty());
}

// A lock that keeps readers out too: the run plays on defaults. Its changes to values it never managed to
// read must not replace the saved ones; its other changes are saved.
TEST(PrefsStoreFaults, ValuesThatCouldNotBeReadAreNeverReplacedByTheRunsDefaults) {
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    SaveProgress(path, false);
    {
        test::LockHolder other(path, true);
        ASSERT_TRUE(other.Locked());
        Log::StartCapture();
        auto store = SqlitePrefsStore::Open(path, QuickRetry());
        int maxScore = store->GetInt("maxScore");   // what the game loads: the default
        EXPECT_EQ(maxScore, 0);
        EXPECT_EQ(store->Health(), SaveHealth::WritesFailing);
        store->SetInt("maxScore", maxScore + 120);  // a "new best" on top of the default
        store->SetInt("RankingValue0", 900);        // a key the run writes without reading
        other.Release();
        store->RetryUnsaved();
        auto lines = Log::StopCapture();
        EXPECT_EQ(store->Health(), SaveHealth::Ok);
        EXPECT_EQ(store->GetInt("maxScore"), 120) << "this run keeps seeing its own value";
        bool told = false;
        for (auto& line : lines) told |= line.find("saved value of maxScore could not be read") != std::string::npos;
        EXPECT_TRUE(told);
    }
    auto again = SqlitePrefsStore::Open(path);
    EXPECT_EQ(again->GetInt("maxScore"), 4321);
    EXPECT_EQ(again->GetInt("RankingValue0"), 900);
}

TEST(PrefsStoreFaults, AReadOnlyFolderOrFileIsReadAndSavedWhenWritableAgain) {
    struct Case {
        const char* name;
        bool hasProgress;
        bool leftInLog;
        bool folder;  // the folder read-only, else the store's files
    };
    for (Case c : {Case{"read-only folder, clean store", true, false, true},
                   Case{"read-only folder, no store yet", false, false, true},
                   Case{"read-only file", true, false, false},
                   Case{"read-only file with its log", true, true, false}}) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        std::string path = (dir.Path() / "prefs.sqlite3").string();
        if (c.hasProgress) SaveProgress(path, c.leftInLog);
        for (auto& entry : fs::directory_iterator(dir.Path())) test::GiveToPlayer(entry.path());
        test::GiveToPlayer(dir.Path());
        // The player (or a backup tool) makes the store's files read-only, and later exactly those files
        // writable again: the store must not leave read-only files of its own in the way.
        auto before = test::NamesIn(dir.Path());
        auto setWritable = [&](bool writable) {
            if (c.folder) {
                ASSERT_EQ(chmod(dir.Path().c_str(), writable ? 0755 : 0555), 0);
                return;
            }
            for (auto& name : before) ASSERT_EQ(chmod((dir.Path() / name).c_str(), writable ? 0644 : 0444), 0);
        };
        setWritable(false);
        test::InChild([&] {
            test::BecomePlayer();
            {
                auto store = SqlitePrefsStore::Open(path, QuickRetry());
                if (c.hasProgress) ExpectProgress(*store, c.leftInLog);
                PlayWhileTroubled(*store);
                EXPECT_EQ(store->Health(), SaveHealth::ReadOnly);
                EXPECT_TRUE(store->TakeSaveTroubleNotice());
                auto now = test::NamesIn(dir.Path());
                for (auto& name : before)  // nothing renamed, nothing removed
                    EXPECT_NE(std::find(now.begin(), now.end(), name), now.end()) << name;
                EXPECT_TRUE(test::SetAsideIn(dir.Path()).empty());
                setWritable(true);
                store->RetryUnsaved();
                EXPECT_EQ(store->Health(), SaveHealth::Ok);
            }
            ExpectAllSaved(dir.Path(), path, c.hasProgress, c.leftInLog);
        });
    }
}

// A folder that cannot be changed but holds writable store files (the log among them) is no trouble:
// SQLite writes into the files that are there.
TEST(PrefsStoreFaults, AReadOnlyFolderWithWritableStoreFilesJustWorks) {
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    SaveProgress(path, true);
    for (auto& entry : fs::directory_iterator(dir.Path())) test::GiveToPlayer(entry.path());
    test::GiveToPlayer(dir.Path());
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    test::InChild([&] {
        test::BecomePlayer();
        {
            auto store = SqlitePrefsStore::Open(path, QuickRetry());
            ExpectProgress(*store, true);
            store->SetInt("energy", 4);
            store->SetString("todayTime", "2026-12-24");
            EXPECT_EQ(store->Health(), SaveHealth::Ok);
            EXPECT_EQ(store->UnsavedCount(), 0u);
        }
        ExpectAllSaved(dir.Path(), path, true, true);
    });
}

// The store keeps the promise that a value written is there after the process is killed, at any moment.
TEST(PrefsStoreFaults, EveryAcknowledgedWriteSurvivesAKillAtARandomMoment) {
    test::TempDir dir;
    std::string path = (dir.Path() / "prefs.sqlite3").string();
    int saved = 0;  // the counter found after the last trial
    for (int trial = 0; trial < 20; ++trial) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            auto store = SqlitePrefsStore::Open(path);
            for (int i = store->GetInt("counter") + 1;; ++i) {
                store->SetInt("counter", i);
                store->SetString("stamp", std::to_string(i));
                if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        close(acks[1]);
        usleep(static_cast<useconds_t>(5000 + (trial * 7919) % 40000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        int last = saved, value = 0;  // killed before its first write: the counter is as it was
        while (read(acks[0], &value, sizeof value) == sizeof value) last = value;
        close(acks[0]);
        auto store = SqlitePrefsStore::Open(path);
        int counter = store->GetInt("counter");
        EXPECT_GE(counter, last) << "trial " << trial;
        EXPECT_LE(counter, last + 1) << "trial " << trial;  // the write under way may or may not be in
        saved = counter;
        EXPECT_EQ(store->Health(), SaveHealth::Ok);
    }
    EXPECT_TRUE(test::SetAsideIn(dir.Path()).empty());
}

}  // namespace
}  // namespace fm
