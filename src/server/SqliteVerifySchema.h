#pragma once
// The tables of replay verification in the SQLite store, made by the server and by any verifier that
// opens the file first.
//   submissions   one best sent with a replay: its claim, its state and, once decided, the reason
//   replays       the compressed replay of a submission still to be decided
//   verify_jobs   the queue: a job is free while owner is '', taken while claimed_at is recent
//   replay_games  the fingerprint of every verified game and the submission it proved
namespace fm::server {

inline constexpr const char* kSqliteVerifySchema = R"sql(
CREATE TABLE IF NOT EXISTS submissions (
  id            TEXT PRIMARY KEY,
  statistic     TEXT NOT NULL,
  object_id     TEXT NOT NULL,
  value         INTEGER NOT NULL,
  overwrite     INTEGER NOT NULL,
  version       TEXT NOT NULL,
  upload_digest TEXT NOT NULL,
  state         TEXT NOT NULL,
  reason        TEXT NOT NULL DEFAULT '',
  created_at    INTEGER NOT NULL,
  decided_at    INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS submissions_by_upload ON submissions (object_id, statistic, upload_digest);
CREATE INDEX IF NOT EXISTS submissions_by_state ON submissions (state, version);
CREATE TABLE IF NOT EXISTS replays (
  submission_id TEXT PRIMARY KEY,
  bytes         BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS verify_jobs (
  submission_id TEXT PRIMARY KEY,
  queued_at     INTEGER NOT NULL,
  owner         TEXT NOT NULL DEFAULT '',
  claimed_at    INTEGER NOT NULL DEFAULT 0,
  deliveries    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS verify_jobs_in_order ON verify_jobs (queued_at);
CREATE TABLE IF NOT EXISTS replay_games (
  fingerprint   TEXT PRIMARY KEY,
  submission_id TEXT NOT NULL
);
)sql";

}  // namespace fm::server
