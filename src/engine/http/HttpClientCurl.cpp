// The desktop's transport: libcurl on one worker thread (see HttpClient.h).
#include <mutex>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/http/CurlTransfer.h"
#include "engine/http/HttpClient.h"

namespace fm {

struct HttpClient::Job {
    HttpRequestId id = 0;
    HttpRequest request;
    Interpret interpret;
    std::atomic<bool> cancelled{false};
    std::unique_ptr<CurlTransfer> transfer;  // made and used on the worker only
    std::function<void()> deliver;           // set on the worker, run on the main thread
    std::string failure;                     // the log line of a failed request, written on the main thread
};

namespace {

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

HttpClient::HttpClient(CompletionQueue& completions, Options options) : completions_(completions), options_(options) {}

bool HttpClient::StartWorker(std::string& problem) {
    if (multi_) return true;
    if (!CurlLibrary::Open(problem)) return false;
    InitImageDecoding();
    multi_ = Curl().multi_init();
    worker_ = std::thread([this] { WorkerLoop(); });
    return true;
}

HttpClient::~HttpClient() { Stop(); }

void HttpClient::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !worker_.joinable()) return;
        stopping_ = true;
    }
    if (multi_) Curl().multi_wakeup(Multi(multi_));
    if (worker_.joinable()) worker_.join();
    // Requests still waiting are dropped here, on the calling (main) thread, with everything they hold.
    std::lock_guard lock(mutex_);
    queued_.clear();
    live_.clear();
    if (multi_) {
        Curl().multi_cleanup(Multi(multi_));
        multi_ = nullptr;
    }
}

HttpRequestId HttpClient::Enqueue(HttpRequest request, Interpret interpret) {
    auto job = std::make_shared<Job>();
    job->request = std::move(request);
    job->interpret = std::move(interpret);
    {
        std::lock_guard lock(mutex_);
        job->id = nextId_++;
        if (stopping_) {
            // Only while the App shuts down; nothing is delivered then.
            return job->id;
        }
        live_[job->id] = job;
    }
    std::string problem;
    if (!StartWorker(problem)) {
        // Without libcurl every request fails at once, the same way as one that found no server.
        Delivery delivery = job->interpret(HttpError{HttpError::Kind::Transport, 0, problem, {}});
        completions_.Post([this, job, delivery = std::move(delivery)] {
            {
                std::lock_guard lock(mutex_);
                live_.erase(job->id);
            }
            if (job->cancelled) return;
            if (delivery.error)
                Log::Error("http: {} failed ({}): {}", job->request.Describe(), HttpErrorKindName(delivery.error->kind),
                           delivery.error->message);
            if (delivery.deliver) delivery.deliver();
        });
        return job->id;
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(job);
    }
    Curl().multi_wakeup(Multi(multi_));
    return job->id;
}

void HttpClient::Cancel(HttpRequestId id) {
    {
        std::lock_guard lock(mutex_);
        auto it = live_.find(id);
        if (it == live_.end()) return;
        it->second->cancelled = true;
    }
    if (multi_) Curl().multi_wakeup(Multi(multi_));
}

size_t HttpClient::InFlight() const {
    std::lock_guard lock(mutex_);
    return live_.size();
}

void HttpClient::WorkerLoop() {
    CURLM* multi = Multi(multi_);
    std::vector<std::shared_ptr<Job>> active;

    // Hands a finished (or cancelled) job to the main thread, which also frees it there.
    auto complete = [&](std::shared_ptr<Job> job, std::optional<HttpResult<HttpResponse>> outcome) {
        if (job->transfer) Curl().multi_remove_handle(multi, job->transfer->Handle());
        job->transfer.reset();
        if (outcome && !job->cancelled) {
            Delivery delivery = job->interpret(std::move(*outcome));
            job->deliver = std::move(delivery.deliver);
            if (delivery.error)
                job->failure = fmt::format("http: {} failed ({}): {}", job->request.Describe(),
                                           HttpErrorKindName(delivery.error->kind), delivery.error->message);
        }
        // The job stays live until delivered, so that a Cancel in between still stops the delivery.
        completions_.Post([this, job = std::move(job)] {
            {
                std::lock_guard lock(mutex_);
                live_.erase(job->id);
            }
            if (job->cancelled) return;
            if (!job->failure.empty()) Log::Error(job->failure);
            if (job->deliver) job->deliver();
        });
    };

    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            while (!queued_.empty() && active.size() < options_.maxConcurrentTransfers) {
                std::shared_ptr<Job> job = std::move(queued_.front());
                queued_.erase(queued_.begin());
                active.push_back(std::move(job));
            }
        }
        for (size_t i = 0; i < active.size();) {
            if (active[i]->cancelled) {
                complete(std::move(active[i]), std::nullopt);
                active.erase(active.begin() + static_cast<long>(i));
                continue;
            }
            if (!active[i]->transfer && !IsHttpAddress(active[i]->request.url)) {
                complete(std::move(active[i]), HttpError{HttpError::Kind::Transport, 0, "not an http or https address", {}});
                active.erase(active.begin() + static_cast<long>(i));
                continue;
            }
            if (!active[i]->transfer) {
                active[i]->transfer = std::make_unique<CurlTransfer>(active[i]->request);
                Curl().multi_add_handle(multi, active[i]->transfer->Handle());
            }
            ++i;
        }

        int running = 0;
        Curl().multi_perform(multi, &running);
        int left = 0;
        bool finishedAny = false;
        while (CURLMsg* msg = Curl().multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            for (size_t i = 0; i < active.size(); ++i) {
                if (active[i]->transfer->Handle() != msg->easy_handle) continue;
                std::shared_ptr<Job> job = std::move(active[i]);
                active.erase(active.begin() + static_cast<long>(i));
                HttpResult<HttpResponse> outcome = job->transfer->Finish(msg->data.result);
                complete(std::move(job), std::move(outcome));
                finishedAny = true;
                break;
            }
        }
        if (finishedAny) continue;  // room for queued requests: start them before waiting
        // Wakes on socket activity, on libcurl's own timers and on curl_multi_wakeup (new work, cancel, stop).
        Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    for (auto& job : active) {
        if (job->transfer) Curl().multi_remove_handle(multi, job->transfer->Handle());
        job->transfer.reset();
    }
    // Jobs of `active` still hold closures made on the main thread: hand them back to be freed there.
    std::lock_guard lock(mutex_);
    for (auto& job : active) queued_.push_back(std::move(job));
}

}  // namespace fm
