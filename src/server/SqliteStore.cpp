/*
 * Keeps accounts, scores, achievements and portraits in SQL tables. Changing methods pass a lambda
 * to writer_->Write and block until it has been committed or has failed, which is why the lambdas
 * may capture arguments by reference. Reading methods borrow a connection through Reader, which
 * takes an idle one from idleReaders_ or opens a new one, and gives it back when the call ends.
 */
#include "server/SqliteStore.h"

namespace fm::server {
namespace {

// scores_by_rank has the same order as the ORDER BY in Results, so the two should change together.
// IF NOT EXISTS leaves existing tables as they are: a column added here would not reach an
// existing file.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  object_id      TEXT PRIMARY KEY,
  token_hash     TEXT NOT NULL UNIQUE,
  nickname       TEXT NOT NULL DEFAULT '',
  portrait_id    TEXT NOT NULL DEFAULT '',
  created_at     INTEGER NOT NULL,
  last_submit_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS scores (
  statistic  TEXT NOT NULL,
  object_id  TEXT NOT NULL,
  value      INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (statistic, object_id)
);
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (statistic, value DESC, object_id DESC);
CREATE TABLE IF NOT EXISTS achievements (
  object_id   TEXT NOT NULL,
  id          TEXT NOT NULL,
  reached_at  INTEGER NOT NULL,
  PRIMARY KEY (object_id, id)
);
CREATE TABLE IF NOT EXISTS portraits (
  portrait_id  TEXT PRIMARY KEY,
  object_id    TEXT NOT NULL,
  content_type TEXT NOT NULL,
  bytes        BLOB NOT NULL
);
)sql";

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    auto db = Open();
    db->Exec("PRAGMA journal_mode=WAL");
    db->Exec(kSchema);
    writer_ = std::make_unique<SqliteWriter>(std::move(db));
}

std::unique_ptr<SqliteDb> SqliteStore::Open() const {
    // The journal mode is recorded in the file, but synchronous belongs to the connection, so each
    // new one has to set it.
    auto db = std::make_unique<SqliteDb>(path_);
    // FULL: a commit returns only once the WAL is synced, so an acknowledged write survives a power cut.
    db->Exec("PRAGMA synchronous=FULL");
    return db;
}

SqliteStore::Reader::Reader(SqliteStore& store) : store_(store) {
    {
        std::lock_guard lock(store_.readersMutex_);
        if (!store_.idleReaders_.empty()) {
            db_ = std::move(store_.idleReaders_.back());
            store_.idleReaders_.pop_back();
        }
    }
    // Opened outside the lock, so a slow open does not hold up other readers. The pool grows to
    // the largest number of reads that ran at once.
    if (!db_) db_ = store_.Open();
}

SqliteStore::Reader::~Reader() {
    std::lock_guard lock(store_.readersMutex_);
    store_.idleReaders_.push_back(std::move(db_));
}

void SqliteStore::CreateAccount(const std::string& objectId, const std::string& tokenHash, std::int64_t nowMs) {
    writer_->Write([&](SqliteDb& db) {
        db.Prepare("INSERT INTO accounts (object_id, token_hash, created_at, last_submit_at) VALUES (?, ?, ?, ?)")
            .Bind(1, objectId).Bind(2, tokenHash).Bind(3, nowMs).Bind(4, nowMs).Run();
    });
}

std::optional<Account> SqliteStore::FindAccountByTokenHash(const std::string& tokenHash) {
    Reader reader(*this);
    auto q = reader.db().Prepare("SELECT object_id, nickname, portrait_id FROM accounts WHERE token_hash = ?");
    q.Bind(1, tokenHash);
    if (!q.Step()) return std::nullopt;
    return Account{q.Text(0), q.Text(1), q.Text(2)};
}

void SqliteStore::SetNickname(const std::string& objectId, const std::string& nickname) {
    writer_->Write([&](SqliteDb& db) {
        db.Prepare("UPDATE accounts SET nickname = ? WHERE object_id = ?").Bind(1, nickname).Bind(2, objectId).Run();
    });
}

SubmitOutcome SqliteStore::Submit(const ScoreSubmission& s) {
    return writer_->Write([&](SqliteDb& db) { return SubmitOn(db, s); });
}

// Runs as one job on the single write connection, so no other submission can slip between the
// reads and the writes.
SubmitOutcome SqliteStore::SubmitOn(SqliteDb& db, const ScoreSubmission& s) {

    std::int64_t lastSubmitAt = s.nowMs;
    {
        auto q = db.Prepare("SELECT last_submit_at FROM accounts WHERE object_id = ?");
        q.Bind(1, s.objectId);
        if (q.Step()) lastSubmitAt = q.Int(0);
    }
    std::optional<std::int64_t> current;
    {
        auto q = db.Prepare("SELECT value FROM scores WHERE statistic = ? AND object_id = ?");
        q.Bind(1, s.statistic).Bind(2, s.objectId);
        if (q.Step()) current = q.Int(0);
    }
    // Leaves before any write, so last_submit_at keeps its old value and the elapsed time goes on
    // counting from there.
    if (s.value > s.cap.Allowed(s.nowMs - lastSubmitAt))
        return {SubmitOutcome::Kind::OverCap, current.value_or(0)};

    SubmitOutcome outcome{SubmitOutcome::Kind::Kept, current.value_or(0)};
    // With 500 stored and no overwrite, 400 is Kept with best 500, and an equal 500 is Kept too,
    // leaving updated_at as it was. With overwrite, 400 is Stored and becomes the best.
    if (s.overwrite || !current || s.value > *current) {
        db.Prepare(
            "INSERT INTO scores (statistic, object_id, value, updated_at) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (statistic, object_id) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at")
            .Bind(1, s.statistic).Bind(2, s.objectId).Bind(3, s.value).Bind(4, s.nowMs).Run();
        outcome = {SubmitOutcome::Kind::Stored, s.value};
    }
    db.Prepare("UPDATE accounts SET last_submit_at = ? WHERE object_id = ?").Bind(1, s.nowMs).Bind(2, s.objectId).Run();
    return outcome;
}

std::vector<BoardEntry> SqliteStore::Results(const std::string& statistic, std::int64_t skip, std::int64_t limit) {
    Reader reader(*this);
    auto q = reader.db().Prepare(
        "SELECT s.object_id, s.value, a.nickname, a.portrait_id FROM scores s JOIN accounts a USING (object_id) "
        "WHERE s.statistic = ? ORDER BY s.value DESC, s.object_id DESC LIMIT ? OFFSET ?");
    q.Bind(1, statistic).Bind(2, limit).Bind(3, skip);
    std::vector<BoardEntry> entries;
    // Ranks follow from position: with skip 20, the third row sees entries.size() at 2 and gets
    // rank 22.
    while (q.Step())
        entries.push_back({skip + static_cast<std::int64_t>(entries.size()), q.Text(0), q.Text(2), q.Text(3), q.Int(1)});
    return entries;
}

std::optional<BoardEntry> SqliteStore::EntryOf(const std::string& statistic, const std::string& objectId) {
    Reader reader(*this);
    // One read transaction, so the value and the count of those above it come from the same moment.
    reader.db().Exec("BEGIN");
    // Declared after the reader and before the statements, so on leaving, the statements are
    // reset, then the transaction ends, then the connection goes back to the pool. A transaction
    // left open would make the next BEGIN on that connection fail.
    struct EndRead {
        SqliteDb& db;
        ~EndRead() { try { db.Exec("COMMIT"); } catch (const StoreError&) {} }
    } endRead{reader.db()};

    BoardEntry entry;
    {
        auto q = reader.db().Prepare(
            "SELECT s.value, a.nickname, a.portrait_id FROM scores s JOIN accounts a USING (object_id) "
            "WHERE s.statistic = ? AND s.object_id = ?");
        q.Bind(1, statistic).Bind(2, objectId);
        if (!q.Step()) return std::nullopt;
        entry = {0, objectId, q.Text(1), q.Text(2), q.Int(0)};
    }
    // The rank is the number of rows ahead in board order. With c at 900 and both b and a at 700,
    // account a has c above it by value and b by id, so its rank is 2.
    auto q = reader.db().Prepare(
        "SELECT COUNT(*) FROM scores WHERE statistic = ? AND (value > ? OR (value = ? AND object_id > ?))");
    q.Bind(1, statistic).Bind(2, entry.value).Bind(3, entry.value).Bind(4, objectId);
    q.Step();
    entry.rank = q.Int(0);
    return entry;
}

bool SqliteStore::Reach(const std::string& objectId, const std::string& achievementId, std::int64_t nowMs) {
    return writer_->Write([&](SqliteDb& db) {
        db.Prepare("INSERT OR IGNORE INTO achievements (object_id, id, reached_at) VALUES (?, ?, ?)")
            .Bind(1, objectId).Bind(2, achievementId).Bind(3, nowMs).Run();
        // changes() reports the rows touched by the latest INSERT, UPDATE or DELETE on this
        // connection: 1 for a new achievement, 0 when the key existed and the insert was ignored,
        // which also keeps the first reached_at. No other write may come between the two
        // statements.
        auto q = db.Prepare("SELECT changes()");
        q.Step();
        return q.Int(0) > 0;
    });
}

std::vector<ReachedAchievement> SqliteStore::Achievements(const std::string& objectId) {
    Reader reader(*this);
    auto q = reader.db().Prepare("SELECT id, reached_at FROM achievements WHERE object_id = ? ORDER BY id");
    q.Bind(1, objectId);
    std::vector<ReachedAchievement> reached;
    while (q.Step()) reached.push_back({q.Text(0), q.Int(1)});
    return reached;
}

void SqliteStore::SetPortrait(const std::string& objectId, const std::string& portraitId, const Portrait& portrait) {
    writer_->Write([&](SqliteDb& db) {
        // Deleting first lets an account store again under the portrait id it already has. If the
        // insert then fails, the writer rolls the job back and the old picture stays.
        db.Prepare("DELETE FROM portraits WHERE object_id = ?").Bind(1, objectId).Run();
        db.Prepare("INSERT INTO portraits (portrait_id, object_id, content_type, bytes) VALUES (?, ?, ?, ?)")
            .Bind(1, portraitId).Bind(2, objectId).Bind(3, portrait.contentType).BindBlob(4, portrait.bytes).Run();
        db.Prepare("UPDATE accounts SET portrait_id = ? WHERE object_id = ?").Bind(1, portraitId).Bind(2, objectId).Run();
    });
}

std::optional<Portrait> SqliteStore::FindPortrait(const std::string& portraitId) {
    Reader reader(*this);
    auto q = reader.db().Prepare("SELECT content_type, bytes FROM portraits WHERE portrait_id = ?");
    q.Bind(1, portraitId);
    if (!q.Step()) return std::nullopt;
    return Portrait{q.Text(0), q.Text(1)};
}

}  // namespace fm::server
