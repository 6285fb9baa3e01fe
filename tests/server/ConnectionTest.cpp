// Slow and idle clients cannot starve players: they hold sockets, never the workers; each request
// has deadlines for its headers and its body; one address may hold only so many connections.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "ApiFixture.h"

namespace fm::server::test {
namespace {

using namespace std::chrono;

// A connection made by hand from a chosen loopback address, closed when it goes.
class RawConnection {
public:
    RawConnection(int port, const std::string& source, int receiveBuffer = 0)
        : fd_(ConnectFrom(port, source, connected_, receiveBuffer)) {}
    ~RawConnection() { close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    void Send(const std::string& bytes) { send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // True once the server has closed its side (end of stream or reset) within `wait`.
    bool ClosedWithin(milliseconds wait) {
        auto until = steady_clock::now() + wait;
        char buffer[4096];
        while (steady_clock::now() < until) {
            pollfd p{fd_, POLLIN, 0};
            int left = static_cast<int>(duration_cast<milliseconds>(until - steady_clock::now()).count());
            if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
            ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN)) return true;
        }
        return false;
    }

    // Sends all of `bytes` within `wait` without ever blocking the test; false when that failed.
    bool SendAllWithin(const std::string& bytes, milliseconds wait) {
        auto until = steady_clock::now() + wait;
        std::size_t sent = 0;
        while (sent < bytes.size() && steady_clock::now() < until) {
            ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) sent += static_cast<std::size_t>(n);
            else std::this_thread::sleep_for(milliseconds(1));
        }
        return sent == bytes.size();
    }
    // Reads until `enough` says the text so far is whole, the server closes, or `wait` passes.
    std::string ReadUntil(const std::function<bool(const std::string&)>& enough, milliseconds wait) {
        auto until = steady_clock::now() + wait;
        std::string text;
        char buffer[4096];
        while (!enough(text) && steady_clock::now() < until) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN)) break;
            if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    bool connected_ = false;  // before fd_: the connection sets it
    int fd_;
};

class ConnectionTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        Restart(FewWorkersShortDeadlines());
    }
    ServerConfig FewWorkersShortDeadlines() const {
        ServerConfig config = Unlimited();
        config.http.workers = 4;
        config.http.connectionsPerAddress = 40;
        config.http.headerDeadline = milliseconds(800);
        config.http.bodyDeadline = milliseconds(800);
        config.http.writeDeadline = milliseconds(800);
        return config;
    }
};

TEST_P(ConnectionTest, IdleAndSlowClientsLeaveThePlayersServed) {
    auto player = client().CreateAccount("Steady");
    // 300 idle connections from one address: the cap keeps 40 of them; the rest are closed at once.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawConnection>(server().port(), "127.0.0.2"));
    int refused = 0;
    for (auto& c : idle) refused += c->ClosedWithin(milliseconds(20));
    EXPECT_GE(refused, 250) << "connections beyond the cap per address are closed";
    // Slow clients from another address trickle their headers, a byte at a time.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 30; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server().port(), "127.0.0.3"));
        slow.back()->Send("GET /health HTTP/1.1\r\nHost: x\r\n");
    }
    // Meanwhile the player is answered at once, time after time, with only 4 workers.
    double slowest = 0;
    for (int i = 0; i < 30; ++i) {
        for (auto& c : slow) c->Send("X");
        auto started = steady_clock::now();
        Answer me = client().Get("/me", player.token);
        slowest = std::max(slowest, duration<double, std::milli>(steady_clock::now() - started).count());
        ASSERT_EQ(me.status, 200);
        std::this_thread::sleep_for(milliseconds(40));
    }
    EXPECT_LT(slowest, 500) << "a player waited behind idle or slow connections";
    // The trickle never ends the headers, so the deadline (not the last byte's age) closes them.
    int closed = 0;
    for (auto& c : slow) closed += c->ClosedWithin(milliseconds(1500));
    EXPECT_EQ(closed, 30) << "headers that arrive too slowly are cut off";
}

TEST_P(ConnectionTest, ABodyThatStopsComingIsCutOffAndTheServerServesOn) {
    RawConnection stalled(server().port(), "127.0.0.4");
    ASSERT_TRUE(stalled.connected());
    stalled.Send("PUT /me/nickname HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"nick");
    auto started = steady_clock::now();
    EXPECT_TRUE(stalled.ClosedWithin(milliseconds(3000)));
    EXPECT_LT(duration<double>(steady_clock::now() - started).count(), 2.0);
    // An idle kept-alive connection ends after the same wait for headers.
    RawConnection quiet(server().port(), "127.0.0.4");
    EXPECT_TRUE(quiet.ClosedWithin(milliseconds(3000)));
    EXPECT_EQ(client().Get("/health").status, 200);
}

TEST_P(ConnectionTest, ClientsThatStopReadingHoldNoWorkerAndGetWholeAnswersWhenTheyRead) {
    ServerConfig config = FewWorkersShortDeadlines();
    config.http.requestsPerConnection = 1'000'000;
    config.http.writeDeadline = milliseconds(3000);
    Restart(config);
    auto player = client().CreateAccount("Steady");
    // More clients than workers each ask for 3,000 metrics pages at once (over 10 MB, more than the
    // kernel lets a socket's buffers hold) and read none of them, so the server's writes stall.
    constexpr std::size_t kAnswers = 3000;
    std::string requests;
    for (std::size_t i = 0; i < kAnswers; ++i) requests += "GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n";
    std::vector<std::unique_ptr<RawConnection>> stalled;
    for (int i = 0; i < 6; ++i) {
        stalled.push_back(std::make_unique<RawConnection>(server().port(), "127.0.0.5", 4096));
        ASSERT_TRUE(stalled.back()->connected());
        ASSERT_TRUE(stalled.back()->SendAllWithin(requests, milliseconds(2000)));
    }
    // Over a second and a half, long after every write has stalled, the player is answered at once.
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(milliseconds(50));
        auto started = steady_clock::now();
        ASSERT_EQ(client().Get("/me", player.token).status, 200);
        double waited = duration<double, std::milli>(steady_clock::now() - started).count();
        EXPECT_LT(waited, 500) << "a player waited behind clients that do not read";
    }
    auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    };
    auto whole = [&](const std::string& text) {
        return count(text, "HTTP/1.1 200 OK\r\n") == kAnswers && count(text, "\nfloatmere_connections_refused_total ") == kAnswers;
    };
    // The first one reads now, inside the write deadline: every answer arrives, whole and in turn.
    std::string answers = stalled[0]->ReadUntil(whole, milliseconds(10000));
    EXPECT_TRUE(whole(answers)) << count(answers, "HTTP/1.1 200 OK\r\n") << " answers began";
    EXPECT_EQ(answers.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    // The others never read in time: the write deadline cut them off before their last answers.
    std::this_thread::sleep_for(config.http.writeDeadline);
    for (std::size_t i = 1; i < stalled.size(); ++i) {
        std::string late = stalled[i]->ReadUntil([](const std::string&) { return false; }, milliseconds(6000));
        EXPECT_LT(count(late, "HTTP/1.1 200 OK\r\n"), kAnswers) << "connection " << i << " was not cut off (" << late.size() << " bytes)";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ConnectionTest, ::testing::Values(StoreKind::Sqlite), StoreName);

}  // namespace
}  // namespace fm::server::test
