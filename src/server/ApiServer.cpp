/*
 * Answers the API's requests: the constructor fills the router and gives the socket layer one
 * callback for requests that were read and one for those that were not. A read request goes
 * through Handle, which settles the client's address, finds the route, runs its handler and turns
 * exceptions into JSON errors. CORS headers, a metric and a log line then follow for successes and
 * failures alike. Bind has to come before serving, because it may still fill in the public address
 * that portrait links start with.
 */
#include "server/ApiServer.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "server/ApiError.h"
#include "server/Routes.h"

namespace fm::server {
namespace {

void ReplyError(HttpResponse& response, int status, const std::string& code, const std::string& message) {
    // A handler may have set headers before it threw; they belong to the abandoned answer. Any
    // header meant for the error must therefore be set after this call.
    response.headers.clear();
    Reply(response, {{"status", status}, {"error", code}, {"message", message}}, status);
}

// Whole seconds, rounded up: a client that waits this long is inside its budget again.
std::string RetryAfterSeconds(std::int64_t ms) { return std::to_string(std::max<std::int64_t>(1, (ms + 999) / 1000)); }

// Covers requests that never reached Handle, so no route or handler has seen them; a status
// without a case of its own is answered as 400.
void ReplyRefusal(HttpResponse& response, int status) {
    switch (status) {
    case 413: return ReplyError(response, 413, "too_large", "the body is too large");
    case 431: return ReplyError(response, 431, "headers_too_large", "the request's headers are too many or too long");
    case 500: return ReplyError(response, 500, "internal", "the server failed on this request");
    default: return ReplyError(response, 400, "bad_request", "the request is not one this server understands");
    }
}

std::string Printable(std::string text) {
    // Bytes from 0x80 up are kept, so UTF-8 paths stay readable in the log; a line feed becomes a
    // question mark.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

}  // namespace

// The config is moved into context_ first, and the other members read it back from there, so
// context_ must stay declared ahead of clientAddress_ and cors_.
ApiServer::ApiServer(ServerConfig config, IStore& store, Clock clock)
    : context_(std::move(config), store, std::move(clock)),
      clientAddress_(context_.config().trustedProxies),
      cors_(context_.config().corsOrigins) {
    AddUpdateCheckRoutes(router_, context_);
    AddAccountRoutes(router_, context_);
    AddLeaderboardRoutes(router_, context_);
    AddAchievementRoutes(router_, context_);
    AddPortraitRoutes(router_, context_);
    AddServiceRoutes();
    // This is a copy: the larger allowance for replay uploads goes to the socket layer only and
    // does not show in config().
    HttpLimits http = context_.config().http;
    http.largeBodyBytes = kMaxReplayUploadBody;
    http.allowsLargeBody = IsReplayUpload;
    http_ = std::make_unique<HttpServer>(
        http, [this](HttpRequest& request, HttpResponse& response) { Handle(request, response); },
        [this](int status, const std::string& peer, HttpResponse& response) {
            ReplyRefusal(response, status);
            // Such a request has no route and no measured time, so it is counted under a label of
            // its own with zero seconds.
            metrics_.Observe("unread", status, 0);
            spdlog::info("{} (unread request) {}", peer, status);
        });
    // The front's connections carry many players each; it limits them per player itself.
    http_->ExemptFromAddressCap([this](const std::string& peer) { return clientAddress_.IsTrusted(peer); });
}

void ApiServer::AddServiceRoutes() {
    router_.Add("GET", "/health", "GET /health",
                [](HttpRequest&, HttpResponse& response) { Reply(response, {{"status", "ok"}}); });
    router_.Add("GET", "/ready", "GET /ready", [this](HttpRequest&, HttpResponse& response) {
        // Reports failure by throwing: a StoreError becomes a 503 in Handle, and the ready answer
        // below is not reached. /health does not ask the store at all.
        context_.store().CheckReady();
        Reply(response, {{"status", "ready"}});
    });
    router_.Add("GET", "/metrics", "GET /metrics", [this](HttpRequest&, HttpResponse& response) {
        // http_ does not exist yet when this route is added; that works because the handler reads
        // it only when a request arrives.
        response.SetContent(metrics_.Render(http_->OpenConnections(), http_->RefusedConnections()),
                            "text/plain; version=0.0.4; charset=utf-8");
    });
}

void ApiServer::Handle(HttpRequest& request, HttpResponse& response) {
    auto started = std::chrono::steady_clock::now();
    // Must run before the handler, since CallerOf copies this address into the Caller that the
    // store checks.
    request.clientAddress = clientAddress_.Resolve(request);
    std::string label = "unmatched";
    try {
        if (request.method == "OPTIONS") {
            auto methods = router_.MethodsFor(request.path);
            if (methods.empty()) throw ApiError::NotFound("no such address");
            label = "OPTIONS";
            cors_.Preflight(request, methods, response);
        } else if (const Router::Route* route = router_.Find(request)) {
            // The metric uses the route's label, not the path, so requests for many different
            // achievement ids share one series.
            label = route->label;
            route->handler(request, response);
        } else {
            throw ApiError::NotFound("no such address");
        }
    } catch (const ApiError& e) {
        ReplyError(response, e.status(), e.code(), e.what());
    } catch (const Refused& e) {
        if (e.kind() == Refused::Kind::Unauthorized) {
            ReplyError(response, 401, "unauthorized", "an account token is needed in the header \"Authorization: Bearer <token>\"");
        } else {
            ReplyError(response, 429, "rate_limited", "too many requests; try again after Retry-After seconds");
            // Set after ReplyError, which clears the headers. With 1500 ms left the client is told
            // 2 seconds.
            response.SetHeader("Retry-After", RetryAfterSeconds(e.retryAfterMs()));
        }
    } catch (const StoreError& e) {
        metrics_.CountStoreError();
        spdlog::error("store failed during {} {}: {}", request.method, Printable(request.path), e.what());
        ReplyError(response, 503, "store_unavailable", "the server's store is not answering; try again later");
        response.SetHeader("Retry-After", "1");
    } catch (const std::exception& e) {
        spdlog::error("request {} {} failed: {}", request.method, Printable(request.path), e.what());
        ReplyError(response, 500, "internal", "the server failed on this request");
    }
    // Stands after the catch blocks so that error answers are decorated too; any earlier,
    // ReplyError would wipe these headers.
    cors_.Decorate(request, response);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    metrics_.Observe(label, response.status, seconds);
    // Address, method, path and status only: no headers (the token is one) and no query or body. The
    // path is decoded, so control characters are masked to keep one request on one line.
    spdlog::info("{} {} {} {}", request.clientAddress, request.method, Printable(request.path), response.status);
}

int ApiServer::Bind(std::string& error) {
    const ServerConfig& config = context_.config();
    int port = http_->Bind(config.host, config.port, error);
    // Only now is the real port known when the configured one was 0. A configured public address
    // is left alone. An IPv6 host is put in square brackets to keep its colons apart from the one
    // before the port.
    if (port > 0 && config.publicUrl.empty()) {
        bool v6 = config.host.find(':') != std::string::npos;
        context_.SetPublicUrl("http://" + (v6 ? "[" + config.host + "]" : config.host) + ":" + std::to_string(port) + "/");
    }
    return port;
}

}  // namespace fm::server
