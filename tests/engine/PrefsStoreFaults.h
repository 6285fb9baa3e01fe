#pragma once
// Real faults for the preferences store tests: a child process that may drop root, mount a small disk of
// its own or take a file-size limit without touching the test process; another process holding the lock;
// files read back byte for byte.
#include <gtest/gtest.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/SqlitePrefsStore.h"

namespace fm::test {

namespace fs = std::filesystem;

// Short waits, and a retry on every call, so the tests run fast.
inline SqlitePrefsStore::Options QuickRetry() {
    SqlitePrefsStore::Options options;
    options.busyTimeoutMs = 200;
    options.retryBusyTimeoutMs = 20;
    options.retryInterval = std::chrono::milliseconds(0);
    return options;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline std::vector<std::string> NamesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Copies of the store moved aside in `dir`.
inline std::vector<std::string> SetAsideIn(const fs::path& dir) {
    std::vector<std::string> asides;
    for (auto& name : NamesIn(dir))
        if ((name.find(".corrupt-") != std::string::npos || name.find(".foreign-") != std::string::npos) &&
            !name.ends_with("-wal") && !name.ends_with("-shm"))
            asides.push_back(name);
    return asides;
}

// Runs `body` in a forked child and expects all its checks to pass.
inline void InChild(const std::function<void()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child starts with the parent's results; only its own new ones count.
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int before = result->total_part_count();
        body();
        bool failed = false;
        for (int i = before; i < result->total_part_count(); ++i) failed |= result->GetTestPartResult(i).failed();
        std::fflush(stdout);
        _exit(failed ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "checks in the child process failed (see above); status " << status;
}

// Tests run as root, for whom file modes do not bind; the child becomes an ordinary user that owns the
// files it is given, so it can also make them writable again.
constexpr uid_t kPlayer = 65534;
inline void GiveToPlayer(const fs::path& path) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kPlayer, kPlayer), 0);
    }
}
inline void BecomePlayer() {
    if (geteuid() != 0) return;
    ASSERT_EQ(setgroups(0, nullptr), 0);
    ASSERT_EQ(setgid(kPlayer), 0);
    ASSERT_EQ(setuid(kPlayer), 0);
}

// A disk that can be filled and emptied again: a small tmpfs in the child's own mount namespace, or,
// where namespaces are not allowed, a file-size limit (writes beyond it fail as on a full disk).
class FullableDisk {
public:
    enum class Kind { Tmpfs, SizeLimit };
    static std::vector<Kind> Available() {
        std::vector<Kind> kinds{Kind::SizeLimit};
        if (geteuid() == 0) kinds.insert(kinds.begin(), Kind::Tmpfs);
        return kinds;
    }
    static const char* Name(Kind kind) { return kind == Kind::Tmpfs ? "tmpfs" : "file-size limit"; }

    // In the child only. False when the kind cannot be had here (the case is then skipped).
    bool Mount(Kind kind, const fs::path& dir) {
        kind_ = kind;
        dir_ = dir;
        if (kind == Kind::SizeLimit) return signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
        if (unshare(CLONE_NEWNS) != 0) return false;
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
        return mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    void Fill() {
        if (kind_ == Kind::SizeLimit) {
            rlimit limit{};
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
            limit.rlim_cur = 1024;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
            return;
        }
        FILE* filler = std::fopen((dir_ / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    void Free() {
        if (kind_ == Kind::SizeLimit) {
            rlimit limit{};
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
            limit.rlim_cur = limit.rlim_max;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
            return;
        }
        fs::remove(dir_ / "filler");
    }

private:
    Kind kind_ = Kind::SizeLimit;
    fs::path dir_;
};

// Writes values the way the game does and is then killed, so they are left in the write-ahead log only.
inline void WriteAndDie(const std::string& path, const std::function<void(SqlitePrefsStore&)>& write) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqlitePrefsStore::Open(path);
        write(*store);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// Another program holding the store's lock until released: a child that opened it and began an
// exclusive transaction. With `blockReaders` it also keeps readers out (exclusive locking mode).
class LockHolder {
public:
    LockHolder(const std::string& path, bool blockReaders) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            sqlite3* db = nullptr;
            bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                      (!blockReaders || sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK) &&
                      sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO prefs VALUES ('lockedBy', 2, 'other');",
                                   nullptr, nullptr, nullptr) == SQLITE_OK;
            char byte = ok ? 'y' : 'n';
            if (write(ready[1], &byte, 1) != 1) _exit(3);
            if (read(release[0], &byte, 1) < 0) _exit(3);  // hold until told (or the test process is gone)
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char byte = 'n';
        locked_ = read(ready[0], &byte, 1) == 1 && byte == 'y';
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    bool Locked() const { return locked_; }
    void Release() {
        if (pid_ <= 0) return;
        char byte = 'r';
        if (write(release_, &byte, 1) != 1) kill(pid_, SIGKILL);
        close(release_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

}  // namespace fm::test
