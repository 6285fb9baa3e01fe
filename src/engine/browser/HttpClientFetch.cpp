// The browser's transport: each request is the page's own fetch (emscripten_fetch over XMLHttpRequest),
// answered on the main thread, so no worker is needed. The result still reaches the caller through the
// completion queue on a later frame, as on the desktop. A request to another origin is the browser's
// cross-origin request: the game server must allow the page's origin (docs/web.md).
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/http/MultipartForm.h"

namespace fm {

struct HttpClient::Job {
    HttpRequestId id = 0;
    HttpRequest request;
    Interpret interpret;
    HttpClient* client = nullptr;
    emscripten_fetch_t* fetch = nullptr;
    bool cancelled = false;
    // What emscripten_fetch reads while the request runs: kept alive here until it ends.
    std::string method;
    std::string body;
    std::vector<std::string> headerText;
    std::vector<const char*> headerArgs;

    // Hands the outcome to the main thread's next frame, as the desktop's worker does; the job stays
    // live until then, so that a Cancel in between still stops the delivery.
    void Finish(std::shared_ptr<Job> self, HttpResult<HttpResponse> outcome);
};

namespace {

const char* MethodName(HttpRequest::Method m) {
    switch (m) {
        case HttpRequest::Method::Post: return "POST";
        case HttpRequest::Method::Put: return "PUT";
        default: return "GET";
    }
}

std::map<std::string, std::string> ResponseHeaders(emscripten_fetch_t* fetch) {
    std::map<std::string, std::string> headers;
    size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return headers;
    std::string raw(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
    char** pairs = emscripten_fetch_unpack_response_headers(raw.c_str());
    for (char** p = pairs; p && p[0] && p[1]; p += 2) {
        std::string name = p[0];
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = p[1];
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        headers[name] = value;
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return headers;
}

HttpResult<HttpResponse> Outcome(emscripten_fetch_t* fetch, const HttpRequest& request) {
    // Status 0: no answer the page may read (refused, no such host, or an origin the server does not allow).
    if (fetch->status == 0)
        return HttpError{HttpError::Kind::Transport, 0, "no answer (refused, unreachable, timed out, or not allowed for this page's origin)", {}};
    if (fetch->numBytes > request.limits.maxBodyBytes)
        return HttpError{HttpError::Kind::TooLarge, fetch->status, fmt::format("the answer is larger than {} bytes", request.limits.maxBodyBytes), {}};
    std::string body(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
    if (fetch->status < 200 || fetch->status > 299)
        return HttpError{HttpError::Kind::Status, fetch->status, fmt::format("HTTP status {}", fetch->status), std::move(body)};
    HttpResponse response;
    response.status = fetch->status;
    response.body = std::move(body);
    response.headers = ResponseHeaders(fetch);
    if (const std::string* type = response.Header("content-type")) response.contentType = *type;
    return response;
}

// The clients alive: a fetch that ends after its client is gone finds it missing here.
std::set<const HttpClient*> liveClients;

}  // namespace

void HttpClient::Job::Finish(std::shared_ptr<Job> self, HttpResult<HttpResponse> outcome) {
    if (!liveClients.count(client)) return;
    if (cancelled) {
        client->live_.erase(id);
        return;
    }
    Delivery delivery = interpret(std::move(outcome));
    HttpClient* owner = client;
    owner->completions_.Post([owner, self = std::move(self), delivery = std::move(delivery)] {
        owner->live_.erase(self->id);
        if (self->cancelled) return;
        if (delivery.error)
            Log::Error("http: {} failed ({}): {}", self->request.Describe(), HttpErrorKindName(delivery.error->kind),
                       delivery.error->message);
        if (delivery.deliver) delivery.deliver();
    });
}

HttpClient::HttpClient(CompletionQueue& completions, Options options) : completions_(completions), options_(options) {
    liveClients.insert(this);
}

HttpClient::~HttpClient() {
    Stop();
    liveClients.erase(this);
}

// Nothing to start: the page's fetch needs no worker and no library.
bool HttpClient::StartWorker(std::string&) {
    InitImageDecoding();
    return true;
}

void HttpClient::WorkerLoop() {}

void HttpClient::Stop() {
    // Running fetches end by themselves (each has a time limit); nothing is delivered after this.
    stopping_ = true;
    for (auto& [id, job] : live_) job->cancelled = true;
    live_.clear();
}

HttpRequestId HttpClient::Enqueue(HttpRequest request, Interpret interpret) {
    auto job = std::make_shared<Job>();
    job->id = nextId_++;
    if (stopping_) return job->id;  // only while the App shuts down; nothing is delivered then
    job->request = std::move(request);
    job->interpret = std::move(interpret);
    job->client = this;
    live_[job->id] = job;
    std::string unused;
    StartWorker(unused);

    if (!IsHttpAddress(job->request.url)) {
        job->Finish(job, HttpError{HttpError::Kind::Transport, 0, "not an http or https address", {}});
        return job->id;
    }

    const HttpRequest& r = job->request;
    job->method = MethodName(r.method);
    std::vector<HttpHeader> headers = r.headers;
    if (!r.form.empty()) {
        MultipartBody form = EncodeMultipartForm(r.form, MakeFormBoundary(r.form));
        job->body = std::move(form.body);
        headers.push_back({"Content-Type", form.contentType});
    } else {
        job->body = r.body;
    }
    for (const HttpHeader& h : headers) {
        job->headerText.push_back(h.name);
        job->headerText.push_back(h.value);
    }
    for (const std::string& text : job->headerText) job->headerArgs.push_back(text.c_str());
    job->headerArgs.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, job->method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1L, r.limits.totalTimeoutMs));
    attr.requestHeaders = job->headerArgs.data();
    if (r.method != HttpRequest::Method::Get) {
        attr.requestData = job->body.data();
        attr.requestDataSize = job->body.size();
    }
    // The callbacks get the job through a pointer of their own: the one in live_ may be gone by then.
    attr.userData = new std::shared_ptr<Job>(job);
    attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
        auto* held = static_cast<std::shared_ptr<Job>*>(fetch->userData);
        std::shared_ptr<Job> done = std::move(*held);
        delete held;
        done->fetch = nullptr;
        HttpResult<HttpResponse> outcome = Outcome(fetch, done->request);
        emscripten_fetch_close(fetch);
        done->Finish(done, std::move(outcome));
    };
    job->fetch = emscripten_fetch(&attr, r.url.c_str());
    return job->id;
}

void HttpClient::Cancel(HttpRequestId id) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    it->second->cancelled = true;
}

size_t HttpClient::InFlight() const { return live_.size(); }

}  // namespace fm
