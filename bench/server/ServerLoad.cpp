// Simulated players against a running floatmere-server on this machine.
//   load:   floatmere_server_load load PORT PLAYERS SECONDS LEDGER
//           each player makes an account, then alternates a submission of a new best and a read of
//           the first 30 rows for SECONDS; prints throughput and latency; writes each player's token
//           and last acknowledged best to LEDGER.
//   verify: floatmere_server_load verify PORT LEDGER
//           reads every player's row and counts acknowledged bests the server no longer has.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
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
    // -1 means that no submission has been acknowledged; real values start at 1.
    long long best = -1;
    std::vector<double> submitMs, readMs;
    long long errors = 0;
};

httplib::Headers Auth(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

void Play(int port, int index, Clock::time_point end, PlayerResult& result) {
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    http.set_read_timeout(10);
    auto made = http.Post("/accounts", "", "application/json");
    if (!made || made->status != 201) {
        ++result.errors;
        return;
    }
    result.token = made->get_header_value("X-Account-Token");
    nlohmann::json name = {{"nickname", "player" + std::to_string(index)}};
    http.Put("/me/nickname", Auth(result.token), name.dump(), "application/json");

    // Seeding with the player's index makes the sequence of scores the same in each run.
    std::mt19937 random(static_cast<unsigned>(index));
    long long next = 0;
    while (Clock::now() < end) {
        // Adds 1 to 50, so each submission is higher than the one before and is always a new best
        // for this player.
        next += 1 + random() % 50;
        nlohmann::json body = {{"value", next}};
        auto t0 = Clock::now();
        auto submitted = http.Post(kBoard, Auth(result.token), body.dump(), "application/json");
        auto t1 = Clock::now();
        if (submitted && submitted->status == 200) {
            // The ledger must hold what the server acknowledged, so the value comes from its
            // answer and not from `next`. A failed submission leaves the earlier best in place and
            // adds no latency sample.
            result.best = nlohmann::json::parse(submitted->body)["value"].get<long long>();
            result.submitMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        } else {
            ++result.errors;
        }
        auto read = http.Get(kBoard + "?limit=30", Auth(result.token));
        auto t2 = Clock::now();
        if (read && read->status == 200) result.readMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        else ++result.errors;
    }
}

// Reorders `v` in place, which is harmless here because the callers use only its size and
// percentiles. The index is rounded down: for 200 samples and p = 0.99, 0.99 * 199 = 197.01 gives
// k = 197, the 198th smallest value. An empty list gives 0.
double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::size_t k = static_cast<std::size_t>(p * (v.size() - 1));
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return v[k];
}

int Load(int port, int players, int seconds, const std::string& ledger) {
    std::vector<PlayerResult> results(players);
    std::vector<std::thread> threads;
    auto start = Clock::now();
    auto end = start + std::chrono::seconds(seconds);
    // std::thread copies its arguments, so std::ref is needed for Play to fill the real element.
    // `results` has its full size from the start and never grows, which keeps these references
    // valid.
    for (int i = 0; i < players; ++i) threads.emplace_back(Play, port, i, end, std::ref(results[i]));
    for (auto& t : threads) t.join();
    // Measured after the joins, since requests begun just before `end` finish after it; the rates
    // are divided by this real duration, not by `seconds`.
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> submits, reads, all;
    long long errors = 0;
    std::ofstream out(ledger);
    for (const auto& r : results) {
        submits.insert(submits.end(), r.submitMs.begin(), r.submitMs.end());
        reads.insert(reads.end(), r.readMs.begin(), r.readMs.end());
        errors += r.errors;
        out << r.token << ' ' << r.best << '\n';
    }
    all = submits;
    all.insert(all.end(), reads.begin(), reads.end());
    std::printf("  %d players for %.1f s: %zu requests, %.0f requests/s, %lld errors\n", players, elapsed, all.size(),
                all.size() / elapsed, errors);
    std::printf("  submit: %zu acknowledged, %.0f/s, p50 %.2f ms, p99 %.2f ms\n", submits.size(), submits.size() / elapsed,
                Percentile(submits, 0.5), Percentile(submits, 0.99));
    std::printf("  read (30 rows): %zu, %.0f/s, p50 %.2f ms, p99 %.2f ms\n", reads.size(), reads.size() / elapsed,
                Percentile(reads, 0.5), Percentile(reads, 0.99));
    std::printf("  all requests: p50 %.2f ms, p99 %.2f ms\n", Percentile(all, 0.5), Percentile(all, 0.99));
    // A single failed request is enough to make the run fail.
    return errors == 0 ? 0 : 1;
}

int Verify(int port, const std::string& ledger) {
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    std::ifstream in(ledger);
    std::string token;
    long long best = 0;
    int players = 0, lost = 0;
    while (in >> token >> best) {
        ++players;
        // This player has no acknowledged best to lose, but still counts as checked.
        if (best < 0) continue;
        auto row = http.Get(kBoard + "/me", Auth(token));
        // A failed request or a status other than 200 becomes -1, which never equals a best of 0
        // or more, so an unreachable row counts as lost.
        long long stored = row && row->status == 200 ? nlohmann::json::parse(row->body)["value"].get<long long>() : -1;
        if (stored != best) ++lost;
    }
    std::printf("  after killing and restarting: %d players checked, %d acknowledged bests lost\n", players, lost);
    // An empty or unreadable ledger checks no players and therefore fails, so it cannot pass for a
    // run without losses.
    return lost == 0 && players > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    // argc includes the program's name, so the four values after `load` make 6, and the two after
    // `verify` make 4. std::stoi throws on text that does not start with a number, which ends the
    // program.
    if (mode == "load" && argc == 6) return Load(std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), argv[5]);
    if (mode == "verify" && argc == 4) return Verify(std::stoi(argv[2]), argv[3]);
    std::fprintf(stderr, "usage: floatmere_server_load load PORT PLAYERS SECONDS LEDGER | verify PORT LEDGER\n");
    return 2;
}
