#include "server/ServerCommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fm::server {

std::variant<ServerCommandLine, int> ServerCommandLine::Parse(int argc, char** argv) {
    ServerCommandLine line;
    ServerConfig& c = line.config;
    std::string store;
    CLI::App app{"floatmere-server: the game's update check, accounts, leaderboards, achievements and portraits"};
    app.set_version_flag("--version", std::string("floatmere-server ") + FLOATMERE_VERSION);
    app.add_option("--store", store, "sqlite:FILE or redis://HOST:PORT")->required();
    app.add_option("--port", c.port, "port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
    app.add_option("--host", c.host, "address to listen on; the default serves this machine only")->capture_default_str();
    app.add_option("--public-url", c.publicUrl, "address clients reach the server by, ending in /; portrait addresses start with it");
    app.add_option("--releases", line.releasesFile, "JSON file of the newest build of each game, for the update check");
    app.add_option("--statistic", c.statistics, "a leaderboard statistic the server keeps (repeatable)")->capture_default_str();
    app.add_option("--score-burst", c.cap.burst, "score cap: points allowed at once")
        ->check(CLI::Range(std::int64_t{0}, ScoreCap::kMaxValue))->capture_default_str();
    app.add_option("--score-rate", c.cap.perSecond, "score cap: points a game can earn per second")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{1'000'000}))->capture_default_str();
    app.add_option("--rate", c.requestsPerSecond, "requests per second per client (0: no limit)")
        ->check(CLI::Range(0.0, 1e9))->capture_default_str();
    app.add_option("--rate-burst", c.requestBurst, "requests a client may make at once")
        ->check(CLI::Range(1.0, 1e9))->capture_default_str();
    app.add_option("--threads", c.threads, "request threads (each kept-alive connection holds one)")
        ->check(CLI::Range(1, 4096))->capture_default_str();
    app.add_option("--log-level", line.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}))->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Every bad argument leaves with 2, the status of the checks below; --help with 0.
        return app.exit(e) == 0 ? 0 : 2;
    }

    for (const auto& name : c.statistics) {
        bool ok = !name.empty() && name.size() <= 32 &&
                  std::all_of(name.begin(), name.end(), [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
        if (!ok) {
            std::fprintf(stderr, "--statistic %s: names are 1 to 32 letters, digits or _\n", name.c_str());
            return 2;
        }
    }
    if (!c.publicUrl.empty() && c.publicUrl.back() != '/') {
        std::fprintf(stderr, "--public-url must end with /\n");
        return 2;
    }
    std::string error;
    auto address = StoreAddress::Parse(store, error);
    if (!address) {
        std::fprintf(stderr, "--store %s: %s\n", store.c_str(), error.c_str());
        return 2;
    }
    line.store = *address;
    return line;
}

}  // namespace fm::server
