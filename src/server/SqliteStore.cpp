/*
 * Answers the API's account, score, achievement and portrait calls from SQLite. Calls that carry a
 * Caller first pay from its request budgets, and those that need an account look it up by token
 * hash on a pooled read connection. A change is then a lambda given to the writer, which makes its
 * decision and its write on the same connection, so no other write falls between them. Submit puts
 * a score on the board directly, while SubmitWithReplay only files a submission, its replay and a
 * job, and the score follows when SqliteVerifyQueue records a verdict. SetPortrait, CheckReady and
 * MoveStoredPortraits take no Caller and spend no budget.
 */
#include "server/SqliteStore.h"

#include "server/SqliteVerifySchema.h"

namespace fm::server {
namespace {

// last_submit_at is the time of the account's last rise on a board: the score cap's clock.
// portraits is where older versions kept the pictures themselves; MoveStoredPortraits empties it.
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

// WAL mode is recorded in the file itself, so setting it once here also covers the connections
// Open makes later. The tables must exist before the first Reader or write uses them, and a
// failure here leaves the constructor as an exception before the writer's thread has started.
SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    auto db = Open();
    db->Exec("PRAGMA journal_mode=WAL");
    db->Exec(kSchema);
    db->Exec(kSqliteVerifySchema);
    writer_ = std::make_unique<SqliteWriter>(std::move(db));
}

// Unlike the journal mode, synchronous belongs to a connection and is not stored in the file, so
// it is set on each one opened here.
std::unique_ptr<SqliteDb> SqliteStore::Open() const {
    auto db = std::make_unique<SqliteDb>(path_);
    // FULL: a commit returns only once the WAL is synced, so an acknowledged write survives a power cut.
    db->Exec("PRAGMA synchronous=FULL");
    return db;
}

// Takes the most recently returned connection, or opens one when none is idle. Opening happens
// after the lock is released, so a slow open does not hold up other readers. The pool therefore
// grows to the largest number of readers that were active at once.
SqliteStore::Reader::Reader(SqliteStore& store) : store_(store) {
    {
        std::lock_guard lock(store_.readersMutex_);
        if (!store_.idleReaders_.empty()) {
            db_ = std::move(store_.idleReaders_.back());
            store_.idleReaders_.pop_back();
        }
    }
    if (!db_) db_ = store_.Open();
}

// Puts the connection back for the next reader. Statements prepared on it must be gone by then,
// which holds when they are declared after the Reader, since locals are destroyed in reverse
// order.
SqliteStore::Reader::~Reader() {
    std::lock_guard lock(store_.readersMutex_);
    store_.idleReaders_.push_back(std::move(db_));
}

// Take answers 0 when the budget covers the request. Any other value is the wait that is passed on
// in Refused.
void SqliteStore::Spend(const std::string& bucket, const Budget& budget, std::int64_t nowMs) {
    if (std::int64_t wait = limiter_.Take(bucket, budget, nowMs)) throw Refused(Refused::Kind::RateLimited, wait);
}

// The address pays before the token is looked at, so requests with a wrong or missing token count
// against it too. A token that matches no account is refused even when tokenRequired is false;
// only a request without one goes on as anonymous.
std::optional<Account> SqliteStore::Gate(const Caller& caller, bool tokenRequired) {
    Spend("address " + caller.address, caller.limits.address, caller.nowMs);
    if (!caller.tokenHash) {
        if (tokenRequired) throw Refused(Refused::Kind::Unauthorized, 0);
        return std::nullopt;
    }
    // The inner block returns the read connection before the account's budget is spent and before
    // the calling method borrows its own, so a request holds one pooled connection at a time.
    std::optional<Account> account;
    {
        Reader reader(*this);
        auto q = reader.db().Prepare("SELECT object_id, nickname, portrait_id FROM accounts WHERE token_hash = ?");
        q.Bind(1, *caller.tokenHash);
        if (q.Step()) account = Account{q.Text(0), q.Text(1), q.Text(2)};
    }
    if (!account) throw Refused(Refused::Kind::Unauthorized, 0);
    // Each account has its own bucket, apart from that of the address, so one account used from
    // several addresses still draws on a single budget.
    Spend("account " + account->objectId, caller.limits.account, caller.nowMs);
    return account;
}

void SqliteStore::Admit(const Caller& caller) { Spend("address " + caller.address, caller.limits.address, caller.nowMs); }

// With true, Gate throws instead of returning an empty optional, so there is a value to
// dereference.
Account SqliteStore::Authenticate(const Caller& caller) { return *Gate(caller, true); }

// Creation costs both the general address budget and a separate one for new accounts. An objectId
// or tokenHash already in the table breaks a uniqueness constraint, so the insert fails with
// StoreError. last_submit_at starts at the creation time, which makes the score cap measure a new
// account's first rise from there.
Account SqliteStore::CreateAccount(const Caller& caller, const std::string& objectId, const std::string& tokenHash) {
    Admit(caller);
    Spend("new accounts " + caller.address, caller.limits.accountCreation, caller.nowMs);
    writer_->Write([&](SqliteDb& db) {
        db.Prepare("INSERT INTO accounts (object_id, token_hash, created_at, last_submit_at) VALUES (?, ?, ?, ?)")
            .Bind(1, objectId).Bind(2, tokenHash).Bind(3, caller.nowMs).Bind(4, caller.nowMs).Run();
    });
    return Account{objectId, "", ""};
}

Account SqliteStore::SetNickname(const Caller& caller, const std::string& nickname) {
    Account account = Authenticate(caller);
    writer_->Write([&](SqliteDb& db) {
        db.Prepare("UPDATE accounts SET nickname = ? WHERE object_id = ?").Bind(1, nickname).Bind(2, account.objectId).Run();
    });
    account.nickname = nickname;
    return account;
}

SubmitOutcome SqliteStore::Submit(const Caller& caller, const ScoreSubmission& s) {
    Account account = Authenticate(caller);
    return writer_->Write([&](SqliteDb& db) { return SubmitOn(db, account.objectId, s, caller.nowMs); });
}

// Runs as one job of the writer, so the value compared here is still the current one when the new
// value is stored.
SubmitOutcome SqliteStore::SubmitOn(SqliteDb& db, const std::string& objectId, const ScoreSubmission& s, std::int64_t nowMs) {
    std::optional<std::int64_t> current;
    {
        auto q = db.Prepare("SELECT value FROM scores WHERE statistic = ? AND object_id = ?");
        q.Bind(1, s.statistic).Bind(2, objectId);
        if (q.Step()) current = q.Int(0);
    }
    bool rise = !current || s.value > *current;
    // An equal value is kept even with overwrite, and a lower one is stored only with it. With a
    // best of 100, sending 80 returns Kept and 100, while 80 with overwrite is stored. A first
    // score always counts as a rise, even when it is 0.
    if (current && (s.value == *current || (!rise && !s.overwrite))) return {SubmitOutcome::Kind::Kept, *current};
    if (rise) {
        // The cap applies to rises only, so lowering a score by overwrite skips it. It gets the
        // old best, or 0 without one, and the milliseconds since the last rise: a best of 1000
        // that last rose a minute ago asks for Allowed(1000, 60000). Should the account row be
        // missing, the elapsed time is 0.
        std::int64_t lastRiseAt = nowMs;
        auto q = db.Prepare("SELECT last_submit_at FROM accounts WHERE object_id = ?");
        q.Bind(1, objectId);
        if (q.Step()) lastRiseAt = q.Int(0);
        if (s.value > s.cap.Allowed(current.value_or(0), nowMs - lastRiseAt))
            return {SubmitOutcome::Kind::OverCap, current.value_or(0)};
    }
    db.Prepare(
          "INSERT INTO scores (statistic, object_id, value, updated_at) VALUES (?, ?, ?, ?) "
          "ON CONFLICT (statistic, object_id) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at")
        .Bind(1, s.statistic).Bind(2, objectId).Bind(3, s.value).Bind(4, nowMs).Run();
    // The clock sits on the account, not on the score, so a rise on one board restarts it for the
    // account's other boards as well. An overwrite with a lower value leaves it alone.
    if (rise) db.Prepare("UPDATE accounts SET last_submit_at = ? WHERE object_id = ?").Bind(1, nowMs).Bind(2, objectId).Run();
    return {SubmitOutcome::Kind::Stored, s.value};
}

// Follows the rules of SubmitOn, but leaves scores untouched: outcome.best is the value ranked
// now, not the one just sent.
ReplaySubmitOutcome SqliteStore::SubmitWithReplay(const Caller& caller, const ReplaySubmission& s) {
    Account account = Authenticate(caller);
    return writer_->Write([&](SqliteDb& db) {
        ReplaySubmitOutcome outcome;
        std::optional<std::int64_t> current;
        {
            auto q = db.Prepare("SELECT value FROM scores WHERE statistic = ? AND object_id = ?");
            q.Bind(1, s.statistic).Bind(2, account.objectId);
            if (q.Step()) current = q.Int(0);
        }
        outcome.best = current.value_or(0);
        if (s.replay.empty()) {
            outcome.kind = ReplaySubmitOutcome::Kind::NoReplay;
            return outcome;
        }
        {
            // A repeated upload is recognised before the value and the cap are judged. A retry
            // thus gets the first submission's id and present state, rather than Kept once that
            // score is ranked or OverCap because its first arrival restarted the clock. The lookup
            // also keeps the insert below from hitting the unique index on the same three columns.
            auto q = db.Prepare("SELECT id, state FROM submissions WHERE object_id = ? AND statistic = ? AND upload_digest = ?");
            q.Bind(1, account.objectId).Bind(2, s.statistic).Bind(3, s.uploadDigest);
            if (q.Step()) return ReplaySubmitOutcome{ReplaySubmitOutcome::Kind::Queued, outcome.best, q.Text(0), q.Text(1)};
        }
        bool rise = !current || s.value > *current;
        if (current && (s.value == *current || (!rise && !s.overwrite))) {
            outcome.kind = ReplaySubmitOutcome::Kind::Kept;
            return outcome;
        }
        if (rise) {
            std::int64_t lastRiseAt = caller.nowMs;
            auto q = db.Prepare("SELECT last_submit_at FROM accounts WHERE object_id = ?");
            q.Bind(1, account.objectId);
            if (q.Step()) lastRiseAt = q.Int(0);
            if (s.value > s.cap.Allowed(current.value_or(0), caller.nowMs - lastRiseAt)) {
                outcome.kind = ReplaySubmitOutcome::Kind::OverCap;
                return outcome;
            }
            // The clock restarts when the submission is filed, not when it is verified, so the
            // time spent waiting for a verdict counts towards the next rise.
            db.Prepare("UPDATE accounts SET last_submit_at = ? WHERE object_id = ?").Bind(1, caller.nowMs).Bind(2, account.objectId).Run();
        }
        // The submission, its replay and its job are written in one writer job, so a verifier sees
        // all three or none.
        db.Prepare("INSERT INTO submissions (id, statistic, object_id, value, overwrite, version, upload_digest, state, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, 'pending', ?)")
            .Bind(1, s.submissionId).Bind(2, s.statistic).Bind(3, account.objectId).Bind(4, s.value)
            .Bind(5, std::int64_t{s.overwrite ? 1 : 0}).Bind(6, s.version).Bind(7, s.uploadDigest).Bind(8, caller.nowMs).Run();
        db.Prepare("INSERT INTO replays (submission_id, bytes) VALUES (?, ?)").Bind(1, s.submissionId).BindBlob(2, s.replay).Run();
        db.Prepare("INSERT INTO verify_jobs (submission_id, queued_at) VALUES (?, ?)").Bind(1, s.submissionId).Bind(2, caller.nowMs).Run();
        return ReplaySubmitOutcome{ReplaySubmitOutcome::Kind::Queued, outcome.best, s.submissionId, "pending"};
    });
}

std::vector<BoardEntry> SqliteStore::Results(const Caller& caller, const std::string& statistic, std::int64_t skip,
                                             std::int64_t limit, std::optional<std::int64_t>* ownPending) {
    std::optional<Account> account = Gate(caller, false);
    Reader reader(*this);
    // ownPending is written only when a pending value is found, so the caller's initial value
    // stays otherwise. MAX yields one row even over no submissions, with NULL in it, hence the
    // IsNull check. The -1 stands in for a missing verified score, so that a pending 0 still
    // counts as higher.
    if (ownPending && account) {
        // The best still being checked, when it is above the verified one.
        auto q = reader.db().Prepare(
            "SELECT MAX(value) FROM submissions WHERE statistic = ? AND object_id = ? AND state IN ('pending', 'unverifiable') "
            "AND value > COALESCE((SELECT value FROM scores WHERE statistic = ? AND object_id = ?), -1)");
        q.Bind(1, statistic).Bind(2, account->objectId).Bind(3, statistic).Bind(4, account->objectId);
        if (q.Step() && !q.IsNull(0)) *ownPending = q.Int(0);
    }
    // The page is cut from the board's index alone, and only its rows are joined with their accounts.
    auto q = reader.db().Prepare(
        "SELECT s.object_id, s.value, a.nickname, a.portrait_id FROM "
        "(SELECT object_id, value FROM scores WHERE statistic = ? ORDER BY value DESC, object_id DESC LIMIT ? OFFSET ?) s "
        "JOIN accounts a USING (object_id) ORDER BY s.value DESC, s.object_id DESC");
    q.Bind(1, statistic).Bind(2, limit).Bind(3, skip);
    std::vector<BoardEntry> entries;
    // Ranks start at 0 and continue across pages: with skip 20 the first row gets 20 and the next
    // 21.
    while (q.Step())
        entries.push_back({skip + static_cast<std::int64_t>(entries.size()), q.Text(0), q.Text(2), q.Text(3), q.Int(1)});
    return entries;
}

std::optional<BoardEntry> SqliteStore::EntryOf(const Caller& caller, const std::string& statistic) {
    Account account = Authenticate(caller);
    Reader reader(*this);
    // One read transaction, so the value and the count of those above it come from the same moment.
    reader.db().Exec("BEGIN");
    // Ends the read transaction on every way out, including the early return, before the Reader
    // hands the connection back. The statements below are declared later and so are reset before
    // this COMMIT. Errors are swallowed because an exception leaving a destructor would end the
    // process.
    struct EndRead {
        SqliteDb& db;
        ~EndRead() { try { db.Exec("COMMIT"); } catch (const StoreError&) {} }
    } endRead{reader.db()};

    BoardEntry entry;
    {
        auto q = reader.db().Prepare(
            "SELECT s.value, a.nickname, a.portrait_id FROM scores s JOIN accounts a USING (object_id) "
            "WHERE s.statistic = ? AND s.object_id = ?");
        q.Bind(1, statistic).Bind(2, account.objectId);
        if (!q.Step()) return std::nullopt;
        entry = {0, account.objectId, q.Text(1), q.Text(2), q.Int(0)};
    }
    // The rank is the number of rows ahead, with ties going to the greater object_id as in the
    // order used by Results. If b and a both have 500, b gets 0 and a gets 1. Changing one order
    // without the other would make the two calls disagree.
    auto q = reader.db().Prepare(
        "SELECT COUNT(*) FROM scores WHERE statistic = ? AND (value > ? OR (value = ? AND object_id > ?))");
    q.Bind(1, statistic).Bind(2, entry.value).Bind(3, entry.value).Bind(4, account.objectId);
    q.Step();
    entry.rank = q.Int(0);
    return entry;
}

bool SqliteStore::Reach(const Caller& caller, const std::string& achievementId) {
    Account account = Authenticate(caller);
    return writer_->Write([&](SqliteDb& db) {
        // A repeat is ignored and keeps the first reached_at. changes() then reports 1 for a new
        // row and 0 for a repeat; it counts for its own connection and the latest write, so it has
        // to follow the insert directly.
        db.Prepare("INSERT OR IGNORE INTO achievements (object_id, id, reached_at) VALUES (?, ?, ?)")
            .Bind(1, account.objectId).Bind(2, achievementId).Bind(3, caller.nowMs).Run();
        auto q = db.Prepare("SELECT changes()");
        q.Step();
        return q.Int(0) > 0;
    });
}

std::vector<ReachedAchievement> SqliteStore::Achievements(const Caller& caller) {
    Account account = Authenticate(caller);
    Reader reader(*this);
    auto q = reader.db().Prepare("SELECT id, reached_at FROM achievements WHERE object_id = ? ORDER BY id");
    q.Bind(1, account.objectId);
    std::vector<ReachedAchievement> reached;
    while (q.Step()) reached.push_back({q.Text(0), q.Int(1)});
    return reached;
}

// Returns the id that was replaced, empty if there was none. Reading and updating in one job gives
// each of two simultaneous changes a different old id: going from A to B returns A, then from B to
// C returns B.
std::string SqliteStore::SetPortrait(const std::string& objectId, const std::string& portraitId) {
    return writer_->Write([&](SqliteDb& db) {
        std::string old;
        {
            auto q = db.Prepare("SELECT portrait_id FROM accounts WHERE object_id = ?");
            q.Bind(1, objectId);
            if (q.Step()) old = q.Text(0);
        }
        db.Prepare("UPDATE accounts SET portrait_id = ? WHERE object_id = ?").Bind(1, portraitId).Bind(2, objectId).Run();
        return old;
    });
}

// Tries both paths a request may take. The read makes SQLite open the file and read its schema;
// the update matches no row, yet passes through the writer's queue and a full transaction. Either
// one throws if it fails.
void SqliteStore::CheckReady() {
    {
        Reader reader(*this);
        auto q = reader.db().Prepare("SELECT COUNT(*) FROM sqlite_master");
        q.Step();
    }
    writer_->Write([](SqliteDb& db) { db.Exec("UPDATE accounts SET object_id = object_id WHERE 0"); });
}

int SqliteStore::MoveStoredPortraits(const SavePortrait& save) {
    struct Stored {
        std::string portraitId, objectId, contentType, bytes;
    };
    // The rows are copied out first, so no read is open while files are saved and rows deleted.
    // All stored pictures are in memory together for that time.
    std::vector<Stored> stored;
    {
        Reader reader(*this);
        auto q = reader.db().Prepare("SELECT portrait_id, object_id, content_type, bytes FROM portraits");
        while (q.Step()) stored.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3)});
    }
    for (const auto& s : stored) {
        // The file is saved before the row is deleted, so a stop in between leaves the row for the
        // next run, which saves it again. The account is changed only if it still names the old
        // portrait, so a newer choice is not overwritten. An exception ends the loop but keeps the
        // portraits already moved.
        std::string file = save(s.objectId, s.contentType, s.bytes);
        writer_->Write([&](SqliteDb& db) {
            db.Prepare("UPDATE accounts SET portrait_id = ? WHERE object_id = ? AND portrait_id = ?")
                .Bind(1, file).Bind(2, s.objectId).Bind(3, s.portraitId).Run();
            db.Prepare("DELETE FROM portraits WHERE portrait_id = ?").Bind(1, s.portraitId).Run();
        });
    }
    return static_cast<int>(stored.size());
}

}  // namespace fm::server
