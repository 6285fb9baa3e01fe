/*
 * Turns the program's arguments into a checked configuration, or into the exit status to leave
 * with. CLI11 writes most options straight into the fields they are bound to, while those given in
 * other units or needing a further look land in locals first. After parsing, the locals are
 * converted, the statistic names and public address are checked, and the store address is parsed.
 * The store comes last because the default portrait folder depends on its kind and path.
 */
#include "server/ServerCommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fm::server {

std::variant<ServerCommandLine, int> ServerCommandLine::Parse(int argc, char** argv) {
    ServerCommandLine line;
    ServerConfig& c = line.config;
    RateLimits& limits = c.limits;
    HttpLimits& http = c.http;
    std::string store;
    // -1 means the option was not given; its range starts at 0, so no argument can produce it.
    int waitReplicas = -1;
    // The option counts per minute and the limiter per second, so the default is scaled up here
    // and the result scaled back after parsing. The help text then shows the default in the
    // option's own unit.
    double accountsPerMinute = limits.accountCreation.perSecond * 60;
    double headerSeconds = http.headerDeadline.count() / 1000.0, bodySeconds = http.bodyDeadline.count() / 1000.0;
    CLI::App app{"floatmere-server: the game's update check, accounts, leaderboards, achievements and portraits"};
    app.set_version_flag("--version", std::string("floatmere-server ") + FLOATMERE_VERSION);
    app.add_option("--store", store, "sqlite:FILE, redis://HOST:PORT or redis-sentinel://HOST:PORT,.../NAME")->required();
    app.add_option("--port", c.port, "port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
    app.add_option("--host", c.host, "address to listen on; the default serves this machine only")->capture_default_str();
    app.add_option("--public-url", c.publicUrl, "address clients reach the server by, ending in /; portrait addresses start with it");
    app.add_option("--portraits", c.portraitDir, "folder of the portrait files (default with SQLite: FILE-portraits)");
    app.add_option("--releases", line.releasesFile, "JSON file of the newest build of each game, for the update check");
    app.add_option("--statistic", c.statistics, "a leaderboard statistic the server keeps (repeatable)")->capture_default_str();
    app.add_option("--score-burst", c.cap.burst, "score cap: points a rise may hold at once")
        ->check(CLI::Range(std::int64_t{0}, ScoreCap::kMaxValue))->capture_default_str();
    // The upper bound also guards the product in ScoreCap::Allowed: 1,000,000 a second times its
    // longest elapsed time of 1,000,000,000,000 ms is 10^18, which still fits in 64 bits.
    app.add_option("--score-rate", c.cap.perSecond, "score cap: points a game can earn per second")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{1'000'000}))->capture_default_str();
    app.add_option("--rate", limits.account.perSecond, "requests per second per account (0: no request limits at all)")
        ->check(CLI::Range(0.0, 1e9))->capture_default_str();
    app.add_option("--rate-burst", limits.account.burst, "requests an account may make at once")
        ->check(CLI::Range(1.0, 1e9))->capture_default_str();
    app.add_option("--address-rate", limits.address.perSecond, "requests per second per client address, with or without a token")
        ->check(CLI::Range(0.0, 1e9))->capture_default_str();
    app.add_option("--address-burst", limits.address.burst, "requests an address may make at once")
        ->check(CLI::Range(1.0, 1e9))->capture_default_str();
    app.add_option("--accounts-per-minute", accountsPerMinute, "accounts an address may make per minute")
        ->check(CLI::Range(0.0, 1e9))->capture_default_str();
    app.add_option("--accounts-burst", limits.accountCreation.burst, "accounts an address may make at once")
        ->check(CLI::Range(1.0, 1e9))->capture_default_str();
    app.add_option("--trusted-proxy", c.trustedProxies, "address or network of a front whose X-Forwarded-For is believed (repeatable)");
    app.add_option("--allow-origin", c.corsOrigins, "a browser origin allowed to call the API, as https://games.example (repeatable)");
    app.add_option("--redis-wait-replicas", waitReplicas, "replicas that must hold a write before it is answered (default: 1 with Sentinels, else 0)")
        ->check(CLI::Range(0, 16));
    app.add_option("--threads", http.workers, "worker threads that run requests (waiting connections hold none)")
        ->check(CLI::Range(1, 1024))->capture_default_str();
    app.add_option("--max-connections", http.maxConnections, "connections open at once in all")
        ->check(CLI::Range(1, 1'000'000))->capture_default_str();
    app.add_option("--max-connections-per-address", http.connectionsPerAddress, "connections open at once from one address (trusted proxies aside)")
        ->check(CLI::Range(1, 1'000'000))->capture_default_str();
    app.add_option("--header-timeout", headerSeconds, "seconds for a request's headers to arrive (also the idle keep-alive time)")
        ->check(CLI::Range(0.1, 3600.0))->capture_default_str();
    app.add_option("--body-timeout", bodySeconds, "seconds for a request's body to arrive after its headers")
        ->check(CLI::Range(0.1, 3600.0))->capture_default_str();
    app.add_flag("--rank-unverified", c.rankUnverified,
                 "rank every best at once, without playing its replay (trusted tests and benchmarks only)");
    app.add_option("--verifiers", line.verifiers, "replay verifiers (floatmere-verify) this server starts and keeps running")
        ->check(CLI::Range(0, 256))->capture_default_str();
    app.add_option("--verifier-program", line.verifierProgram, "the floatmere-verify program (default: the one beside this server)");
    app.add_option("--log-level", line.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}))->capture_default_str();
    try {
        // --help and --version also arrive here as a ParseError; app.exit prints the text or the
        // message and gives the status.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Every bad argument leaves with 2, the status of the checks below; --help with 0.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Six accounts a minute become 0.1 a second. This has to come before the --rate 0 switch, or
    // it would overwrite the zero set there.
    limits.accountCreation.perSecond = accountsPerMinute / 60;
    // --rate 0 is the switch for trusted load (tests, benchmarks): no request is limited then.
    if (limits.account.perSecond == 0) limits.address.perSecond = limits.accountCreation.perSecond = 0;
    // Whole milliseconds are kept and the rest is cut off: 2.5 seconds become 2500 ms. The lowest
    // value allowed, 0.1, still leaves about 100 ms.
    http.headerDeadline = std::chrono::milliseconds(static_cast<long long>(headerSeconds * 1000));
    http.bodyDeadline = std::chrono::milliseconds(static_cast<long long>(bodySeconds * 1000));

    for (const auto& name : c.statistics) {
        // Names become part of Redis keys whose parts are split by colons, as in
        // fm:pending:<statistic>:<objectId>, so a colon must not get in. "best_score" passes and
        // "best-score" is refused. The unsigned char matters, because isalnum is undefined for
        // negative values.
        bool ok = !name.empty() && name.size() <= 32 &&
                  std::all_of(name.begin(), name.end(), [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
        if (!ok) {
            std::fprintf(stderr, "--statistic %s: names are 1 to 32 letters, digits or _\n", name.c_str());
            return 2;
        }
    }
    // An empty address is let through, since the option may be left out.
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
    // Overrides the address's own setting only when the option was given, so an explicit 0 turns
    // the wait off even with Sentinels, where the default is 1.
    if (waitReplicas >= 0) address->waitReplicas = waitReplicas;
    // With SQLite the folder sits beside the database: a path of scores.db gives
    // scores.db-portraits. A Redis address has no file to name it after, so there the option is
    // required.
    if (c.portraitDir.empty()) {
        if (address->kind != StoreAddress::Kind::Sqlite) {
            std::fprintf(stderr, "--portraits is needed with a Redis store (a folder every server process shares)\n");
            return 2;
        }
        c.portraitDir = address->path + "-portraits";
    }
    // Copied only now, so that the replica count set above goes along; storeText keeps the
    // argument as it was typed.
    line.store = *address;
    line.storeText = store;
    return line;
}

}  // namespace fm::server
