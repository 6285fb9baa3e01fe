#pragma once
// The game's web requests: one worker thread runs every transfer (libcurl, several at once), and each
// result is handed to the main thread through the App's CompletionQueue, so callers never see another
// thread. The worker never touches game state; it only moves bytes, parses JSON and decodes pictures.
//
// Every call returns an HttpCall: co_await it inside a Task, or give it a callback with Then. Either
// way the result arrives on the main thread on a later frame, never inside the call.
//
//   auto answer = co_await http.PostForm(serverUrl + "get_version", {{"gameId", appId}});
//   if (!answer) Log::Info("请求错误");
//
// Errors are values (HttpError): transport, timeout, too large, HTTP status, bad body. A failed request
// logs one line, built from HttpRequest::Describe, so secret headers never reach the log.
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/CompletionQueue.h"
#include "engine/EngineModule.h"
#include "engine/Scheduler.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "engine/http/HttpResult.h"
#include "engine/http/ImageDecoder.h"

namespace fm {

using HttpRequestId = uint64_t;

template <class T>
struct HttpCall {
    HttpRequestId id = 0;
    AsyncValue<HttpResult<T>> result;

    auto operator co_await() const { return result.operator co_await(); }
    void Then(std::function<void(const HttpResult<T>&)> done) const { result.Then(std::move(done)); }
};

class HttpClient : public EngineModule {
public:
    struct Options {
        size_t maxConcurrentTransfers = 6;
    };
    // Bounds of a portrait: a few seconds, at most 1 MB.
    static HttpLimits ImageLimits() { return HttpLimits{1024 * 1024, 3000, 5000}; }

    // The queue's handlers refer to the client: it must live until the queue is drained or dropped (the
    // App's client does: modules go before the App's queue).
    explicit HttpClient(CompletionQueue& completions) : HttpClient(completions, Options{}) {}
    HttpClient(CompletionQueue& completions, Options options);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The App's client, added on first use (its worker starts then).
    static HttpClient& Of(App& app);

    // Any 2xx answer is a success carrying its body.
    HttpCall<HttpResponse> Send(HttpRequest request);
    // A multipart form of text fields; the answer must be JSON.
    HttpCall<nlohmann::json> PostForm(std::string url, std::vector<HttpFormField> fields,
                                      std::vector<HttpHeader> headers = {}, HttpLimits limits = {});
    HttpCall<nlohmann::json> GetJson(std::string url, std::vector<HttpHeader> headers = {}, HttpLimits limits = {});
    HttpCall<nlohmann::json> PostJson(std::string url, const nlohmann::json& body, std::vector<HttpHeader> headers = {},
                                      HttpLimits limits = {});
    // A PNG or JPEG picture, decoded; anything else is a BadBody error.
    HttpCall<ImageDownload> GetImage(std::string url, HttpLimits limits = ImageLimits());

    // Stops the request: its transfer is abandoned and its result never delivered (a coroutine awaiting it
    // stays suspended until its owner drops it). Unknown or finished ids are ignored.
    void Cancel(HttpRequestId id);

    // Requests queued, running or waiting for their delivery.
    size_t InFlight() const;

    void Shutdown(App& app) override;

private:
    struct Job;
    // What the worker makes of an answer: the main-thread step that hands it over, and the error to log.
    struct Delivery {
        std::function<void()> deliver;
        std::optional<HttpError> error;
    };
    using Interpret = std::function<Delivery(HttpResult<HttpResponse>)>;

    template <class T>
    HttpCall<T> Start(HttpRequest request, std::function<HttpResult<T>(HttpResult<HttpResponse>)> interpret);
    HttpRequestId Enqueue(HttpRequest request, Interpret interpret);
    void WorkerLoop();
    void Stop();

    CompletionQueue& completions_;
    Options options_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Job>> queued_;
    std::unordered_map<HttpRequestId, std::shared_ptr<Job>> live_;
    HttpRequestId nextId_ = 1;
    bool stopping_ = false;
    // libcurl (with its TLS libraries) and the worker start with the first request: a game that never
    // asks for anything does not pay for them.
    // False with the problem when libcurl cannot be had.
    bool StartWorker(std::string& problem);
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::thread worker_;
};

template <class T>
HttpCall<T> HttpClient::Start(HttpRequest request, std::function<HttpResult<T>(HttpResult<HttpResponse>)> interpret) {
    AsyncValue<HttpResult<T>> value;
    HttpRequestId id = Enqueue(std::move(request), [interpret = std::move(interpret), value](HttpResult<HttpResponse> raw) {
        // Runs on the worker; what it returns runs on the main thread.
        auto typed = std::make_shared<HttpResult<T>>(interpret(std::move(raw)));
        std::optional<HttpError> error;
        if (!typed->Ok()) error = typed->Error();
        return Delivery{[value, typed] { value.Set(*typed); }, std::move(error)};
    });
    return HttpCall<T>{id, value};
}

}  // namespace fm
