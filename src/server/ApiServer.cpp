#include "server/ApiServer.h"

#include <spdlog/spdlog.h>

#include "server/ApiError.h"
#include "server/PortraitFormat.h"
#include "server/Routes.h"

namespace fm::server {
namespace {

void ReplyError(httplib::Response& response, int status, const std::string& code, const std::string& message) {
    Reply(response, {{"status", status}, {"error", code}, {"message", message}}, status);
}

struct StatusText {
    const char* code;
    const char* message;
};

StatusText TextOfStatus(int status) {
    switch (status) {
    case 404: return {"not_found", "no such address"};
    case 413: return {"too_large", "the body is too large"};
    default:
        if (status >= 500) return {"internal", "the server failed on this request"};
        return {"bad_request", "the request is not one this server understands"};
    }
}

}  // namespace

ApiServer::ApiServer(ServerConfig config, IStore& store, Clock clock) : context_(std::move(config), store, std::move(clock)) {
    int threads = context_.config().threads;
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // A portrait is the largest body; everything else is checked against its own smaller limit.
    http_.set_payload_max_length(kMaxPortraitBytes + 1024);
    // Players keep one connection open for many requests; the default of 5 requests would reconnect often.
    http_.set_keep_alive_max_count(1000);
    // Answers go out at once; with Nagle they wait for the client's delayed ACK, some 40 ms.
    http_.set_tcp_nodelay(true);
    http_.set_read_timeout(5);
    http_.set_write_timeout(5);
    AnswerErrors();
    AddUpdateCheckRoutes(http_, context_);
    AddAccountRoutes(http_, context_);
    AddLeaderboardRoutes(http_, context_);
    AddAchievementRoutes(http_, context_);
    AddPortraitRoutes(http_, context_);
    http_.Get("/health", [](const httplib::Request&, httplib::Response& response) { Reply(response, {{"status", "ok"}}); });
}

void ApiServer::AnswerErrors() {
    http_.set_exception_handler([](const httplib::Request& request, httplib::Response& response, std::exception_ptr thrown) {
        try {
            std::rethrow_exception(thrown);
        } catch (const ApiError& e) {
            ReplyError(response, e.status(), e.code(), e.what());
        } catch (const StoreError& e) {
            spdlog::error("store failed during {} {}: {}", request.method, request.path, e.what());
            ReplyError(response, 503, "store_unavailable", "the server's store is not answering; try again later");
        } catch (const std::exception& e) {
            spdlog::error("request {} {} failed: {}", request.method, request.path, e.what());
            ReplyError(response, 500, "internal", "the server failed on this request");
        }
    });
    // Answers httplib makes itself (no route, body too large, malformed request) get the same JSON shape.
    http_.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        StatusText text = TextOfStatus(response.status);
        ReplyError(response, response.status, text.code, text.message);
        return httplib::Server::HandlerResponse::Handled;
    }));
    // Method, path and status only: no headers (the token is one) and no query or body. The path is
    // decoded from the request, so control characters are masked to keep one request on one line.
    http_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::string path = request.path;
        for (char& c : path)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        spdlog::info("{} {} {} {}", request.remote_addr, request.method, path, response.status);
    });
}

int ApiServer::Bind() {
    const ServerConfig& config = context_.config();
    int port = config.port;
    if (port == 0) port = http_.bind_to_any_port(config.host);
    else if (!http_.bind_to_port(config.host, port)) port = -1;
    if (port > 0 && config.publicUrl.empty()) context_.SetPublicUrl("http://" + config.host + ":" + std::to_string(port) + "/");
    return port;
}

bool ApiServer::Run() { return http_.listen_after_bind(); }

}  // namespace fm::server
