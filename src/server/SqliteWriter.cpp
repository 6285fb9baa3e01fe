#include "server/SqliteWriter.h"

#include "server/Store.h"

namespace fm::server {

SqliteWriter::SqliteWriter(std::unique_ptr<SqliteDb> db) : db_(std::move(db)), thread_([this] { Loop(); }) {}

SqliteWriter::~SqliteWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SqliteWriter::Run(std::function<void(SqliteDb&)> work) {
    Job job{std::move(work), {}};
    std::future<void> done = job.done.get_future();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&job);
    }
    wake_.notify_one();
    done.get();
}

void SqliteWriter::Loop() {
    for (;;) {
        std::vector<Job*> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            batch.swap(queue_);
        }
        Commit(batch);
    }
}

void SqliteWriter::Commit(std::vector<Job*>& batch) {
    std::vector<std::exception_ptr> errors(batch.size());
    try {
        db_->Exec("BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < batch.size(); ++i) {
            db_->Exec("SAVEPOINT job");
            try {
                batch[i]->work(*db_);
            } catch (...) {
                errors[i] = std::current_exception();
                db_->Exec("ROLLBACK TO job");
            }
            db_->Exec("RELEASE job");
        }
        db_->Exec("COMMIT");
    } catch (...) {
        // The transaction itself failed: nothing of the batch is kept, and every writer is told.
        std::exception_ptr failure = std::current_exception();
        try {
            db_->Exec("ROLLBACK");
        } catch (const StoreError&) {
            // Already rolled back by the failure.
        }
        for (auto& e : errors) e = failure;
    }
    // A job's owner may return (and free the job) as soon as it is answered, so each is touched once.
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (errors[i]) batch[i]->done.set_exception(errors[i]);
        else batch[i]->done.set_value();
    }
}

}  // namespace fm::server
