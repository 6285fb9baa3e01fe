#pragma once
// The HTTP API: routes, JSON errors, CORS, the access log, the metrics, and the socket (HttpServer).
// Bind, then Run on a thread of the caller's choosing; Stop from any thread ends Run.
#include <memory>
#include <string>

#include "server/ApiContext.h"
#include "server/ClientAddress.h"
#include "server/Cors.h"
#include "server/HttpServer.h"
#include "server/Metrics.h"
#include "server/Router.h"

namespace fm::server {

class ApiServer {
public:
    ApiServer(ServerConfig config, IStore& store, Clock clock = SystemClockMs);

    // Binds host:port (port 0: a free one) and returns the bound port; -1, with `error` saying why,
    // when it cannot (the port is taken, say: it is never shared with another server).
    int Bind(std::string& error);
    // Serves until Stop.
    void Run() { http_->Run(); }
    void Stop() { http_->Stop(); }
    bool Running() const { return http_->Running(); }

    const ServerConfig& config() const { return context_.config(); }

private:
    void Handle(HttpRequest& request, HttpResponse& response);
    void AddServiceRoutes();

    ApiContext context_;
    ClientAddress clientAddress_;
    Cors cors_;
    Metrics metrics_;
    Router router_;
    std::unique_ptr<HttpServer> http_;
};

}  // namespace fm::server
