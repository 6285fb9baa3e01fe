#pragma once
// The socket side of the server, on Boost.Beast over Boost.Asio: a few I/O threads wait on every
// connection at once, and a request reaches a worker thread only once it has arrived whole, so a
// slow or idle client holds a socket and a little memory, never a worker. Each request has a
// deadline for its headers (which also ends an idle kept-alive connection) and one for its body; an
// address may hold only so many connections at once; header size and count are bounded; a request
// whose length is ambiguous (two Content-Length headers, a Transfer-Encoding other than chunked) is
// refused. Bind, then Run on a thread of the caller's choosing; Stop from any thread ends Run.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/HttpMessage.h"

namespace fm::server {

struct HttpLimits {
    std::chrono::milliseconds headerDeadline{5000};  // from the wait for a request to its blank line
    std::chrono::milliseconds bodyDeadline{10000};   // from the blank line to the body's last byte
    std::chrono::milliseconds writeDeadline{10000};
    std::size_t headerBytes = 8192;
    std::size_t headerLines = 64;
    std::size_t bodyBytes = 132096;
    // Bodies up to largeBodyBytes for the requests allowsLargeBody names (method, target).
    std::size_t largeBodyBytes = 0;
    std::function<bool(std::string_view method, std::string_view target)> allowsLargeBody;
    int requestsPerConnection = 1000;
    int connectionsPerAddress = 64;  // open at once from one address (not counted for exempt peers)
    int maxConnections = 20000;      // open at once in all
    // Threads that run requests. A request holds its worker while it waits on the store, and a store
    // that syncs once per batch (Redis's append-only file, WAIT, SQLite's commit) answers as many
    // requests per sync as are waiting on it, so the workers should outnumber the requests in flight.
    int workers = 128;
    int ioThreads = 2;               // threads that wait on sockets
};

class HttpServer {
public:
    // Runs on a worker thread for every request read whole; the answer is written when it returns.
    using Handler = std::function<void(HttpRequest&, HttpResponse&)>;
    // Fills in the answer to a request the server refuses before any handler sees it (400, 413, 431).
    using Refusal = std::function<void(int status, const std::string& peer, HttpResponse&)>;

    HttpServer(HttpLimits limits, Handler handler, Refusal refusal);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Peers the per-address cap does not apply to (the front's addresses).
    void ExemptFromAddressCap(std::function<bool(const std::string& peer)> exempt);

    // Binds host:port (0: a free one) without sharing the port with any other socket; the bound port,
    // or -1 with `error` saying why.
    int Bind(const std::string& host, int port, std::string& error);
    // Serves until Stop.
    void Run();
    void Stop();
    bool Running() const { return running_; }

    int OpenConnections() const;
    long long RefusedConnections() const;

    struct State;  // the sockets, the workers and the counts; HttpServer.cpp's own

private:
    std::unique_ptr<State> state_;
    std::atomic<bool> running_{false};
};

}  // namespace fm::server
