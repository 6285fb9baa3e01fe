#pragma once
// The one thread that writes to the SQLite file. It takes every write waiting, runs them in one
// transaction (each in a savepoint of its own, so one failing write does not undo the others), commits
// once, and only then answers them all: one sync of the file per batch instead of one per write, and
// still no write acknowledged before it is on disk. Under load that is the difference between
// thousands of submissions a second and hundreds.
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "server/SqliteDb.h"

namespace fm::server {

class SqliteWriter {
public:
    explicit SqliteWriter(std::unique_ptr<SqliteDb> db);
    // Finishes the writes already asked for, then stops.
    ~SqliteWriter();

    // Runs `work` on the write connection inside a transaction and returns its result once that
    // transaction is committed. Throws what `work` threw (its writes are then undone) or StoreError
    // when the commit failed. `work` must not begin or end transactions itself.
    template <class Work>
    auto Write(Work work) -> decltype(work(std::declval<SqliteDb&>())) {
        using Result = decltype(work(std::declval<SqliteDb&>()));
        if constexpr (std::is_void_v<Result>) {
            Run([&](SqliteDb& db) { work(db); });
        } else {
            std::optional<Result> result;
            Run([&](SqliteDb& db) { result = work(db); });
            return std::move(*result);
        }
    }

private:
    struct Job {
        std::function<void(SqliteDb&)> work;
        std::promise<void> done;
    };

    void Run(std::function<void(SqliteDb&)> work);
    void Loop();
    void Commit(std::vector<Job*>& batch);

    std::unique_ptr<SqliteDb> db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job*> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace fm::server
