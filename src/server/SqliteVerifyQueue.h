#pragma once
// The verification queue in the SQLite store's file (the embedded default: the server and its workers
// on one machine). Each worker process has its own connection; a job is taken by one UPDATE, so two
// workers never hold the same job, and a verdict is one transaction.
#include <memory>
#include <string>

#include "server/SqliteDb.h"
#include "server/VerifyQueue.h"

namespace fm::server {

class SqliteVerifyQueue : public IVerifyQueue {
public:
    explicit SqliteVerifyQueue(const std::string& path);

    std::optional<VerifyJob> Take(const std::string& worker, std::int64_t claimAfterMs, std::int64_t waitMs) override;
    std::optional<std::string> GameOwner(const std::string& fingerprint) override;
    Verdict Record(const VerifyJob& job, const Verdict& verdict, std::int64_t nowMs) override;
    int Requeue(const std::string& version, std::int64_t nowMs) override;
    std::pair<std::string, std::string> StateOf(const std::string& submissionId) override;

private:
    std::optional<VerifyJob> TakeOnce(const std::string& worker, std::int64_t claimAfterMs, std::int64_t nowMs);

    std::unique_ptr<SqliteDb> db_;
};

}  // namespace fm::server
