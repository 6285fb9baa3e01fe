#pragma once
// The HTTP API on cpp-httplib: routes, JSON errors, the access log and the socket. Bind, then Run
// on a thread of the caller's choosing; Stop from any thread ends Run.
#include <httplib.h>

#include <memory>

#include "server/ApiContext.h"

namespace fm::server {

class ApiServer {
public:
    ApiServer(ServerConfig config, IStore& store, Clock clock = SystemClockMs);

    // Binds host:port (port 0: a free one) and returns the bound port; -1 when the socket is taken.
    int Bind();
    // Serves until Stop. Returns false when the server could not listen.
    bool Run();
    void Stop() { http_.stop(); }
    bool Running() const { return http_.is_running(); }

    const ServerConfig& config() const { return context_.config(); }

private:
    void AnswerErrors();

    ApiContext context_;
    httplib::Server http_;
};

}  // namespace fm::server
