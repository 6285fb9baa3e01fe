// The SQLite writer commits writes in batches; a write that fails is undone alone and its caller told.
#include <gtest/gtest.h>

#include <thread>

#include "ServerTestSupport.h"
#include "server/SqliteWriter.h"

namespace fm::server::test {
namespace {

TEST(SqliteWriterTest, AFailingWriteIsUndoneAloneAndTheOthersAreKept) {
    TempDir dir;
    std::string file = (dir.path() / "w.sqlite3").string();
    {
        auto db = std::make_unique<SqliteDb>(file);
        db->Exec("PRAGMA journal_mode=WAL");
        db->Exec("CREATE TABLE t (k INTEGER PRIMARY KEY)");
        SqliteWriter writer(std::move(db));

        std::vector<std::thread> threads;
        std::atomic<int> refused{0};
        for (int k = 0; k < 60; ++k) {
            threads.emplace_back([&, k] {
                try {
                    writer.Write([k](SqliteDb& db) {
                        db.Prepare("INSERT INTO t (k) VALUES (?)").Bind(1, std::int64_t{k}).Run();
                        if (k % 3 == 0) throw std::runtime_error("refused after writing");
                    });
                } catch (const std::runtime_error&) {
                    ++refused;
                }
            });
        }
        for (auto& t : threads) t.join();
        EXPECT_EQ(refused, 20);
        // A write that breaks the transaction's own rules fails with StoreError, the rest goes on.
        EXPECT_THROW(writer.Write([](SqliteDb& db) { db.Exec("INSERT INTO t (k) VALUES (1)"); }), StoreError);
        EXPECT_EQ(writer.Write([](SqliteDb& db) {
            auto q = db.Prepare("SELECT COUNT(*) FROM t");
            q.Step();
            return q.Int(0);
        }), 40);
    }
    SqliteDb reopened(file);
    auto q = reopened.Prepare("SELECT COUNT(*), SUM(k % 3 = 0) FROM t");
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.Int(0), 40);
    EXPECT_EQ(q.Int(1), 0);
}

}  // namespace
}  // namespace fm::server::test
