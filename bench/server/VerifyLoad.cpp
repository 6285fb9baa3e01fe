// floatmere_verify_load: the time from a best sent with its replay to its verified rank. `players`
// accounts each send one recorded game (relabelled as theirs) at once, then ask for their own row until it
// is there; prints the p50 and p99 of that time and the rate the verifiers kept.
//   floatmere_verify_load PORT REPLAY_FOLDER PLAYERS
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "app/ReplayFile.h"
#include "sdk/ReplayUpload.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Exits with 0 when the number of ranked players equals PLAYERS, 1 when fewer were ranked, and 2
// for wrong arguments or too few recorded games.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: floatmere_verify_load PORT REPLAY_FOLDER PLAYERS\n");
        return 2;
    }
    const int port = std::atoi(argv[1]), players = std::atoi(argv[3]);
    std::vector<std::string> games;
    for (const auto& e : fs::directory_iterator(argv[2])) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        games.push_back(text.str());
    }
    // Directory order is unspecified, so sorting by content gives player i the same game on every
    // run over the same folder.
    std::sort(games.begin(), games.end());
    // A negative PLAYERS becomes a huge size_t in this comparison and is turned away here, before
    // it can size a vector.
    if (games.size() < static_cast<size_t>(players)) {
        std::fprintf(stderr, "%zu recorded games for %d players: each needs a game of its own\n", games.size(), players);
        return 2;
    }
    // -1 means not ranked. Each thread writes only its own element, so this vector needs no lock.
    std::vector<double> seconds(players, -1);
    size_t rawBytes = 0, sentBytes = 0;
    double playedMinutes = 0;
    std::vector<std::thread> threads;
    std::mutex mutex;
    auto start = Clock::now();
    for (int i = 0; i < players; ++i) {
        // i is copied because the loop goes on changing it; the rest is shared by reference, which
        // holds because main joins the threads before these locals go away.
        threads.emplace_back([&, i] {
            httplib::Client http("127.0.0.1", port);
            http.set_read_timeout(30);
            auto made = http.Post("/accounts", "", "application/json");
            if (!made || made->status != 201) {
                std::fprintf(stderr, "  player %d: no account (%s)\n", i, made ? std::to_string(made->status).c_str() : httplib::to_string(made.error()).c_str());
                return;
            }
            std::string token = made->get_header_value("X-Account-Token");
            std::string objectId = nlohmann::json::parse(made->body)["objectId"];
            const std::string& text = games[i];
            // The second line of the recording, between the first two newlines, is a JSON object
            // that holds the version Parse needs.
            size_t a = text.find('\n'), b = text.find('\n', a + 1);
            std::string version = nlohmann::json::parse(text.substr(a + 1, b - a - 1))["version"];
            std::string error;
            auto replay = fm::Replay::Parse(text, version, error);
            if (!replay) return;
            // The new account has to be in the header before ToText builds the text to upload.
            replay->header["account"] = objectId;
            // The best of the game: the highest score reached is at its game over, which the end line keeps.
            int64_t value = replay->end["score"];
            auto body = fm::MakeReplayUploadBody(value, version, replay->ToText());
            httplib::Headers auth{{"Authorization", "Bearer " + token}};
            // The clock starts once the body is built, so account creation and replay preparation
            // stay out of the measured time.
            auto sentAt = Clock::now();
            auto sent = http.Post("/leaderboard/FloatmereRanking", auth, body->bytes, body->contentType);
            if (!sent || sent->status != 200) {
                std::fprintf(stderr, "  player %d: not sent (%s)\n", i, sent ? sent->body.c_str() : httplib::to_string(sent.error()).c_str());
                return;
            }
            {
                std::lock_guard lock(mutex);
                rawBytes += replay->ToText().size();
                sentBytes += body->bytes.size();
                // 3600 frames make one minute at 60 frames a second: 7200 frames add 2.0.
                playedMinutes += replay->end["frames"].get<double>() / 3600.0;
            }
            // 6000 tries with 20 ms sleeps give a rank at least 120 s to appear. A failed request
            // or another status counts as not there yet, and the polling step limits how finely
            // the time is measured.
            for (int tries = 0; tries < 6000; ++tries) {
                auto own = http.Get("/leaderboard/FloatmereRanking/me", auth);
                if (own && own->status == 200) {
                    seconds[i] = std::chrono::duration<double>(Clock::now() - sentAt).count();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    // After the joins, the results and sums can be read without the mutex.
    for (auto& t : threads) t.join();
    double all = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> ranked;
    for (double s : seconds)
        if (s >= 0) ranked.push_back(s);
    std::sort(ranked.begin(), ranked.end());
    // The percentile lookup below needs at least one value: size() - 1 would wrap around on an
    // empty vector.
    if (ranked.empty()) {
        std::printf("  no best reached the board\n");
        return 1;
    }
    // With 10 sorted times, q = 0.5 picks index 5 and q = 0.99 picks index 9, the slowest.
    auto at = [&](double q) { return ranked[std::min(ranked.size() - 1, static_cast<size_t>(q * ranked.size()))]; };
    std::printf("  %zu of %d bests verified and ranked in %.2f s: submission to rank p50 %.2f s, p99 %.2f s, max %.2f s\n",
                ranked.size(), players, all, at(0.5), at(0.99), ranked.back());
    std::printf("  replays: %.1f minutes of play each on average; per minute of play %.1f KB as recorded, %.1f KB sent (gzip)\n",
                playedMinutes / players, rawBytes / 1024.0 / playedMinutes, sentBytes / 1024.0 / playedMinutes);
    return ranked.size() == static_cast<size_t>(players) ? 0 : 1;
}
