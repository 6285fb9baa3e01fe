#pragma once
// A loopback TCP proxy that holds every connection for a while before passing its bytes both ways, so a
// real server answers late, as one far away or busy does. Protocol-blind: what the game sends reaches the
// server byte for byte. Started and stopped by the test; listens on a free loopback port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace fm::test {

class DelayingProxy {
public:
    DelayingProxy(int targetPort, std::chrono::milliseconds delay) : targetPort_(targetPort), delay_(delay) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 64) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~DelayingProxy() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        if (acceptor_.joinable()) acceptor_.join();
        for (auto& t : pipes_) t.join();
    }
    int Port() const { return port_; }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    void Accept() {
        while (!stopping_) {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            pipes_.emplace_back([this, client] { Pass(client); });
        }
    }
    // Waits, connects to the server, then copies both ways until either side closes (bounded in time).
    void Pass(int client) {
        std::this_thread::sleep_for(delay_);
        int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in target = Loopback(targetPort_);
        if (connect(server, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0) {
            pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            char buffer[16384];
            while (!stopping_ && std::chrono::steady_clock::now() < end) {
                if (poll(fds, 2, 200) < 0) break;
                bool closed = false;
                for (int i = 0; i < 2 && !closed; ++i) {
                    if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                    ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                    closed = n <= 0 || write(fds[1 - i].fd, buffer, static_cast<size_t>(n)) != n;
                }
                if (closed) break;
            }
        }
        close(server);
        close(client);
    }

    int targetPort_;
    std::chrono::milliseconds delay_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> pipes_;
};

}  // namespace fm::test
