// Simulated clients against running floatmere-servers on this machine.
//   load:   floatmere_server_load load PORTS PLAYERS SECONDS LEDGER [submit-only]
//           each player (from an address of its own in 127.0.1.0/24) makes an account, then
//           alternates a submission of a new best and a read of the first 30 rows (or only submits)
//           for SECONDS, over the comma-separated PORTS in turn; refused requests are retried. Prints
//           throughput, latency and the longest time without an acknowledged submission; writes each
//           player's token and last acknowledged best to LEDGER.
//   verify: floatmere_server_load verify PORT LEDGER
//           reads every player's row and counts acknowledged bests the server no longer has.
//   crowd:  floatmere_server_load crowd PORT SOURCE IDLE SLOW SECONDS
//           from SOURCE, keeps IDLE connections open that send nothing and SLOW ones that send a
//           request's headers a byte a second, reopening what the server closes; prints how many it held.
//   upsert: floatmere_server_load upsert FILE SECONDS
//           the bare SQLite work of a submission (one upsert), committed 100 to a transaction with the
//           server's settings (WAL, synchronous=FULL): the ceiling of the SQLite store's submissions.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Load runs one Play thread per player. Each thread writes only to its own PlayerResult, so no
// lock is needed, and the results are merged after all threads have been joined. The ledger is the
// sole link between the two modes: Load writes a token and a best per player, and Verify, run
// later as a separate process, compares them with what the server holds. Both return the exit
// status, 0 for success and 1 for failure.
const std::string kBoard = "/leaderboard/FloatmereRanking";

struct PlayerResult {
    std::string token;
    long long best = -1;
    std::vector<double> submitMs, readMs;
    long long refused = 0;
};

std::vector<int> Ports(const std::string& list) {
    std::vector<int> ports;
    std::stringstream in(list);
    for (std::string p; std::getline(in, p, ',');) ports.push_back(std::stoi(p));
    return ports;
}

void BindTo(int socket, const std::string& source) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
}

httplib::Headers Auth(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

double Since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The moments submissions were acknowledged, to find the longest stretch without one.
class Acknowledgements {
public:
    void Mark() {
        std::lock_guard lock(mutex_);
        auto now = Clock::now();
        if (last_ != Clock::time_point{}) longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }
    double LongestGapMs() const { return longest_; }

private:
    std::mutex mutex_;
    Clock::time_point last_{};
    double longest_ = 0;
};

void Play(const std::vector<int>& ports, int index, Clock::time_point end, bool submitOnly, PlayerResult& result,
          Acknowledgements& acks) {
    std::string source = "127.0.1." + std::to_string(1 + index % 250);
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int port : ports) {
        auto http = std::make_unique<httplib::Client>("127.0.0.1", port);
        http->set_keep_alive(true);
        http->set_tcp_nodelay(true);
        http->set_read_timeout(10);
        http->set_socket_options([source](int s) { BindTo(s, source); });
        clients.push_back(std::move(http));
    }
    for (int tries = 0; result.token.empty() && Clock::now() < end; ++tries) {
        auto made = clients[0]->Post("/accounts", "", "application/json");
        if (made && made->status == 201) result.token = made->get_header_value("X-Account-Token");
        else std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    nlohmann::json name = {{"nickname", "player" + std::to_string(index)}};
    clients[0]->Put("/me/nickname", Auth(result.token), name.dump(), "application/json");

    std::mt19937 random(static_cast<unsigned>(index));
    long long next = 0;
    for (std::size_t round = 0; Clock::now() < end; ++round) {
        httplib::Client& http = *clients[round % clients.size()];
        long long value = next + 1 + random() % 50;
        nlohmann::json body = {{"value", value}};
        auto t0 = Clock::now();
        auto submitted = http.Post(kBoard, Auth(result.token), body.dump(), "application/json");
        if (submitted && submitted->status == 200) {
            result.best = nlohmann::json::parse(submitted->body)["value"].get<long long>();
            result.submitMs.push_back(Since(t0));
            acks.Mark();
            next = value;
        } else {
            ++result.refused;  // 503 while a failover runs, or no answer: retried after a moment
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        if (submitOnly) continue;
        auto t1 = Clock::now();
        auto read = http.Get(kBoard + "?limit=30", Auth(result.token));
        if (read && read->status == 200) result.readMs.push_back(Since(t1));
        else ++result.refused;
    }
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::size_t k = static_cast<std::size_t>(p * (v.size() - 1));
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return v[k];
}

int Load(const std::vector<int>& ports, int players, int seconds, const std::string& ledger, bool submitOnly) {
    std::vector<PlayerResult> results(players);
    Acknowledgements acks;
    std::vector<std::thread> threads;
    auto start = Clock::now();
    auto end = start + std::chrono::seconds(seconds);
    for (int i = 0; i < players; ++i)
        threads.emplace_back(Play, std::cref(ports), i, end, submitOnly, std::ref(results[i]), std::ref(acks));
    for (auto& t : threads) t.join();
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> submits, reads, all;
    long long refused = 0;
    std::ofstream out(ledger);
    for (const auto& r : results) {
        submits.insert(submits.end(), r.submitMs.begin(), r.submitMs.end());
        reads.insert(reads.end(), r.readMs.begin(), r.readMs.end());
        refused += r.refused;
        out << (r.token.empty() ? "-" : r.token) << ' ' << r.best << '\n';
    }
    all = submits;
    all.insert(all.end(), reads.begin(), reads.end());
    std::printf("  %d players for %.1f s: %zu requests answered, %.0f/s, %lld refused or unanswered\n", players, elapsed,
                all.size(), all.size() / elapsed, refused);
    std::printf("  submit: %zu acknowledged, %.0f/s, p50 %.2f ms, p99 %.2f ms\n", submits.size(), submits.size() / elapsed,
                Percentile(submits, 0.5), Percentile(submits, 0.99));
    if (!submitOnly)
        std::printf("  read (30 rows): %zu, %.0f/s, p50 %.2f ms, p99 %.2f ms\n", reads.size(), reads.size() / elapsed,
                    Percentile(reads, 0.5), Percentile(reads, 0.99));
    std::printf("  all requests: p50 %.2f ms, p99 %.2f ms; longest time without an acknowledged submission %.0f ms\n",
                Percentile(all, 0.5), Percentile(all, 0.99), acks.LongestGapMs());
    return 0;
}

int Verify(int port, const std::string& ledger) {
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    std::ifstream in(ledger);
    std::string token;
    long long best = 0;
    int players = 0, lost = 0;
    while (in >> token >> best) {
        ++players;
        if (best < 0) continue;
        auto row = http.Get(kBoard + "/me", Auth(token));
        long long stored = row && row->status == 200 ? nlohmann::json::parse(row->body)["value"].get<long long>() : -1;
        // A submission refused with 503 may still have landed, so the board may hold more, never less.
        if (stored < best) ++lost;
    }
    std::printf("  %d players checked, %d acknowledged bests lost\n", players, lost);
    return lost == 0 && players > 0 ? 0 : 1;
}

int Connect(int port, const std::string& source) {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    BindTo(s, source);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return s;
}

int Crowd(int port, const std::string& source, int idle, int slow, int seconds) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    struct Held {
        int fd;
        bool slow;
    };
    std::vector<Held> held;
    for (int i = 0; i < idle + slow; ++i) held.push_back({Connect(port, source), i >= idle});
    long long reopened = 0;
    std::vector<long long> heldSamples;
    auto end = Clock::now() + std::chrono::seconds(seconds);
    for (int tick = 0; Clock::now() < end; ++tick) {
        long long open = 0;
        for (auto& h : held) {
            char buffer[512];
            pollfd p{h.fd, POLLIN, 0};
            bool closed = poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR) || recv(h.fd, buffer, sizeof buffer, 0) <= 0);
            if (closed) {
                close(h.fd);
                h.fd = Connect(port, source);
                ++reopened;
                continue;
            }
            ++open;
            if (h.slow) send(h.fd, tick == 0 ? "G" : "X", 1, MSG_NOSIGNAL);
        }
        heldSamples.push_back(open);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::sort(heldSamples.begin(), heldSamples.end());
    std::printf("  crowd from %s: %d idle + %d slow connections kept up; the server closed and %lld were reopened\n",
                source.c_str(), idle, slow, reopened);
    for (auto& h : held) close(h.fd);
    return 0;
}

int Upsert(const std::string& file, int seconds) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS scores (statistic TEXT NOT NULL, object_id TEXT NOT NULL, value INTEGER NOT NULL,"
                     " updated_at INTEGER NOT NULL, PRIMARY KEY (statistic, object_id));"
                     "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (statistic, value DESC, object_id DESC);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO scores (statistic, object_id, value, updated_at) VALUES ('FloatmereRanking', ?, ?, 0) "
                       "ON CONFLICT (statistic, object_id) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    std::mt19937 random(7);
    long long done = 0;
    auto start = Clock::now();
    auto end = start + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < 100; ++i, ++done) {
            std::string id = "player" + std::to_string(random() % 100);
            sqlite3_bind_text(upsert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(upsert, 2, static_cast<sqlite3_int64>(done));
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::printf("  bare batched upsert (100 a transaction, WAL, synchronous=FULL): %.0f/s\n", done / elapsed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "load" && (argc == 6 || argc == 7))
        return Load(Ports(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), argv[5], argc == 7 && std::string(argv[6]) == "submit-only");
    if (mode == "verify" && argc == 4) return Verify(std::stoi(argv[2]), argv[3]);
    if (mode == "crowd" && argc == 7) return Crowd(std::stoi(argv[2]), argv[3], std::stoi(argv[4]), std::stoi(argv[5]), std::stoi(argv[6]));
    if (mode == "upsert" && argc == 4) return Upsert(argv[2], std::stoi(argv[3]));
    std::fprintf(stderr,
                 "usage: floatmere_server_load load PORTS PLAYERS SECONDS LEDGER [submit-only] | verify PORT LEDGER |\n"
                 "       crowd PORT SOURCE IDLE SLOW SECONDS | upsert FILE SECONDS\n");
    return 2;
}
