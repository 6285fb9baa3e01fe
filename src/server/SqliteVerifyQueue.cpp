/*
 * Hands filed submissions to verifier processes and turns their verdicts into ranked scores. Take
 * claims the oldest free or expired job and loads its claim and replay; Record settles the
 * submission, updates the board if the game is verified and removes the job. An unverifiable
 * submission stays out of the queue until Requeue puts it back for its version. Processes share
 * nothing but the file, so the methods that change it do so within an immediate transaction.
 */
#include "server/SqliteVerifyQueue.h"

#include <chrono>
#include <thread>

#include "server/ApiContext.h"
#include "server/SqliteVerifySchema.h"
#include "server/Store.h"

namespace fm::server {
namespace {

// Undoes the transaction unless it was committed.
struct Transaction {
    SqliteDb& db;
    bool done = false;
    // IMMEDIATE takes the write lock at the start, so what the transaction reads cannot be changed
    // by another process before it writes. Declare it before any statement, so that those are
    // reset before the rollback.
    explicit Transaction(SqliteDb& d) : db(d) { db.Exec("BEGIN IMMEDIATE"); }
    // done is set only after COMMIT has succeeded; if that throws, the destructor still rolls
    // back.
    void Commit() { db.Exec("COMMIT"); done = true; }
    ~Transaction() {
        if (!done) try { db.Exec("ROLLBACK"); } catch (const StoreError&) {}
    }
};

}  // namespace

SqliteVerifyQueue::SqliteVerifyQueue(const std::string& path) : db_(std::make_unique<SqliteDb>(path)) {
    db_->Exec("PRAGMA journal_mode=WAL");
    db_->Exec("PRAGMA synchronous=FULL");
    // Only the verification tables are made here. The scores table that Record uses comes from
    // SqliteStore, which creates it before it can file a submission.
    db_->Exec(kSqliteVerifySchema);
}

// Tries once before looking at the time, so a waitMs of 0 still makes one attempt. The deadline
// uses the steady clock, which setting the system time does not move.
std::optional<VerifyJob> SqliteVerifyQueue::Take(const std::string& worker, std::int64_t claimAfterMs, std::int64_t waitMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (auto job = TakeOnce(worker, claimAfterMs, SystemClockMs())) return job;
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        // One file on one machine: a short poll costs an index lookup.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::optional<VerifyJob> SqliteVerifyQueue::TakeOnce(const std::string& worker, std::int64_t claimAfterMs, std::int64_t nowMs) {
    Transaction t(*db_);
    std::string id;
    int deliveries = 0;
    {
        // A job is free without an owner or when its claim is older than claimAfterMs. With
        // claimAfterMs 60000 and nowMs 1000000, a claim made before 940000 is taken over, as from
        // a worker that died. The job keeps its queued_at and so its place, and deliveries goes up
        // with each claim: 1 the first time, 2 after a takeover.
        auto q = db_->Prepare(
            "UPDATE verify_jobs SET owner = ?, claimed_at = ?, deliveries = deliveries + 1 WHERE submission_id = "
            "(SELECT submission_id FROM verify_jobs WHERE owner = '' OR claimed_at < ? ORDER BY queued_at LIMIT 1) "
            "RETURNING submission_id, deliveries");
        q.Bind(1, worker).Bind(2, nowMs).Bind(3, nowMs - claimAfterMs);
        if (!q.Step()) return std::nullopt;
        id = q.Text(0);
        deliveries = static_cast<int>(q.Int(1));
        // Runs the UPDATE to its end instead of breaking it off after the returned row.
        q.Run();
    }
    VerifyJob job;
    job.submissionId = id;
    job.deliveries = deliveries;
    job.handle = id;
    {
        // The LEFT JOIN still delivers the claim when the replay row is gone. If the submission
        // itself is missing, the job carries only its id, and Record then answers it as rejected.
        auto q = db_->Prepare(
            "SELECT s.object_id, s.statistic, s.version, s.value, r.bytes FROM submissions s "
            "LEFT JOIN replays r ON r.submission_id = s.id WHERE s.id = ?");
        q.Bind(1, id);
        if (q.Step()) {
            job.account = q.Text(0);
            job.statistic = q.Text(1);
            job.version = q.Text(2);
            job.value = q.Int(3);
            job.replay = q.Text(4);
        }
    }
    t.Commit();
    return job;
}

// Outside a transaction the answer may be outdated at once, so Record asks again under its write
// lock.
std::optional<std::string> SqliteVerifyQueue::GameOwner(const std::string& fingerprint) {
    auto q = db_->Prepare("SELECT submission_id FROM replay_games WHERE fingerprint = ?");
    q.Bind(1, fingerprint);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

// Returns the verdict that stands, which may differ from the one given: an earlier decision wins,
// and a verified game that already proved another submission becomes rejected.
Verdict SqliteVerifyQueue::Record(const VerifyJob& job, const Verdict& given, std::int64_t nowMs) {
    Transaction t(*db_);
    Verdict verdict = given;
    std::string state, reason, account, statistic;
    std::int64_t value = 0;
    bool overwrite = false;
    {
        // state stays empty when there is no such submission. Both pending and unverifiable
        // submissions can still be decided.
        auto q = db_->Prepare("SELECT state, reason, object_id, statistic, value, overwrite FROM submissions WHERE id = ?");
        q.Bind(1, job.submissionId);
        if (q.Step()) {
            state = q.Text(0), reason = q.Text(1), account = q.Text(2), statistic = q.Text(3);
            value = q.Int(4), overwrite = q.Int(5) != 0;
        }
    }
    auto finishJob = [&] { db_->Prepare("DELETE FROM verify_jobs WHERE submission_id = ?").Bind(1, job.submissionId).Run(); };
    if (state.empty() || state == "verified" || state == "rejected") {
        // Decided before (a job that came again) or unknown: the first verdict stands.
        finishJob();
        t.Commit();
        if (state == "verified") return Verdict{Verdict::Kind::Verified, "", given.fingerprint};
        return Verdict{Verdict::Kind::Rejected, state.empty() ? reasons::kDamaged : reason, given.fingerprint};
    }
    if (verdict.kind == Verdict::Kind::Verified) {
        auto owner = GameOwner(verdict.fingerprint);
        if (owner && *owner != job.submissionId) {
            verdict = Verdict{Verdict::Kind::Rejected, reasons::kAlreadyUsed, verdict.fingerprint};
        } else {
            db_->Prepare("INSERT OR IGNORE INTO replay_games (fingerprint, submission_id) VALUES (?, ?)")
                .Bind(1, verdict.fingerprint).Bind(2, job.submissionId).Run();
            // The best is read again because it may have changed since the submission was filed.
            // If 500 was sent against 400 and 600 has been ranked since, 600 stays unless
            // overwrite was asked for; the submission counts as verified either way.
            std::optional<std::int64_t> current;
            {
                auto q = db_->Prepare("SELECT value FROM scores WHERE statistic = ? AND object_id = ?");
                q.Bind(1, statistic).Bind(2, account);
                if (q.Step()) current = q.Int(0);
            }
            if (!current || value > *current || (overwrite && value != *current))
                db_->Prepare("INSERT INTO scores (statistic, object_id, value, updated_at) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (statistic, object_id) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at")
                    .Bind(1, statistic).Bind(2, account).Bind(3, value).Bind(4, nowMs).Run();
        }
    }
    const char* newState = verdict.kind == Verdict::Kind::Verified ? "verified"
                           : verdict.kind == Verdict::Kind::Rejected ? "rejected" : "unverifiable";
    db_->Prepare("UPDATE submissions SET state = ?, reason = ?, decided_at = ? WHERE id = ?")
        .Bind(1, std::string(newState)).Bind(2, verdict.reason).Bind(3, nowMs).Bind(4, job.submissionId).Run();
    // An unverifiable replay is kept for a worker that knows its version; a decided one is not needed again.
    if (verdict.kind != Verdict::Kind::Unverifiable)
        db_->Prepare("DELETE FROM replays WHERE submission_id = ?").Bind(1, job.submissionId).Run();
    // The job goes even for an unverifiable replay, so the queue does not keep offering it to
    // workers that cannot judge it.
    finishJob();
    t.Commit();
    return verdict;
}

int SqliteVerifyQueue::Requeue(const std::string& version, std::int64_t nowMs) {
    Transaction t(*db_);
    // The insert must come before the state change, because both select by 'unverifiable'. The new
    // jobs get nowMs as queued_at and line up behind those already waiting.
    db_->Prepare("INSERT OR IGNORE INTO verify_jobs (submission_id, queued_at) "
                 "SELECT id, ? FROM submissions WHERE state = 'unverifiable' AND version = ?")
        .Bind(1, nowMs).Bind(2, version).Run();
    // Read before the next UPDATE, which would replace the count. Submissions that already had a
    // job are ignored by the insert and not counted.
    auto q = db_->Prepare("SELECT changes()");
    q.Step();
    int count = static_cast<int>(q.Int(0));
    q.Run();
    db_->Prepare("UPDATE submissions SET state = 'pending', reason = '' WHERE state = 'unverifiable' AND version = ?")
        .Bind(1, version).Run();
    t.Commit();
    return count;
}

// An unknown id gives two empty strings; a known one has a non-empty state, and its reason is
// empty while it is pending.
std::pair<std::string, std::string> SqliteVerifyQueue::StateOf(const std::string& submissionId) {
    auto q = db_->Prepare("SELECT state, reason FROM submissions WHERE id = ?");
    q.Bind(1, submissionId);
    if (!q.Step()) return {"", ""};
    return {q.Text(0), q.Text(1)};
}

}  // namespace fm::server
