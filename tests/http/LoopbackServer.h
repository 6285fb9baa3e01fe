#pragma once
// A real HTTP server on 127.0.0.1 and a free port, started by the test and stopped with it. Handlers
// that wait (slow and endless answers) watch Stopping() so that the server can always stop.
#include <httplib.h>

#include <atomic>
#include <memory>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace fm::test {

class LoopbackServer {
public:
    // One request per connection, so that stopping never waits for a client's idle connection.
    LoopbackServer() : server_(std::make_unique<httplib::Server>()) { Tune(); }
    // An https server with the given certificate and key files.
    LoopbackServer(const std::string& certFile, const std::string& keyFile)
        : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), scheme_("https") {
        Tune();
    }
    ~LoopbackServer() { Stop(); }

    httplib::Server& Routes() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no free loopback port");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    std::string Url(const std::string& path) const { return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path; }
    bool Stopping() const { return stopping_; }
    // Sleeps up to `ms`, ending early when the server stops.
    void Nap(int ms) const {
        for (int i = 0; i < ms / 10 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    void Tune() {
        server_->set_keep_alive_max_count(1);
        server_->set_tcp_nodelay(true);  // else Nagle and delayed acknowledgements add 40 ms per answer
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

}  // namespace fm::test
