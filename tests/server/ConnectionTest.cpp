// Slow and idle clients cannot starve players: they hold sockets, never the workers; each request
// has deadlines for its headers and its body; one address may hold only so many connections.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "ApiFixture.h"

namespace fm::server::test {
namespace {

using namespace std::chrono;

// A connection made by hand from a chosen loopback address, closed when it goes.
class RawConnection {
public:
    RawConnection(int port, const std::string& source) : fd_(ConnectFrom(port, source, connected_)) {}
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

private:
    bool connected_ = false;  // before fd_: the connection sets it
    int fd_;
};

class ConnectionTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        ServerConfig config = Unlimited();
        config.http.workers = 4;
        config.http.connectionsPerAddress = 40;
        config.http.headerDeadline = milliseconds(800);
        config.http.bodyDeadline = milliseconds(800);
        Restart(config);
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

INSTANTIATE_TEST_SUITE_P(Stores, ConnectionTest, ::testing::Values(StoreKind::Sqlite), StoreName);

}  // namespace
}  // namespace fm::server::test
