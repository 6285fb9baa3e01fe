// floatmere-server: opens the store, binds, serves until SIGINT or SIGTERM.
#include <signal.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <thread>

#include "server/ApiServer.h"
#include "server/ServerCommandLine.h"

using namespace fm::server;

// The exit status names the stage that failed: 2 for a releases file that does not load, 3 for a
// store that does not open, 4 for a failed bind or a Run that returns false.
int main(int argc, char** argv) {
    auto parsed = ServerCommandLine::Parse(argc, argv);
    if (auto* status = std::get_if<int>(&parsed)) return *status;
    ServerCommandLine& line = std::get<ServerCommandLine>(parsed);

    // The log goes to stderr, which leaves stdout to the listening line.
    spdlog::set_default_logger(spdlog::stderr_color_mt("server"));
    spdlog::set_level(spdlog::level::from_str(line.logLevel));

    // Signals are taken by one thread with sigwait, so stopping the server happens outside a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it is set before the store, the server and the stopper
    // thread exist. A thread started earlier could take SIGTERM with its default action and end
    // the process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    signal(SIGPIPE, SIG_IGN);

    try {
        if (!line.releasesFile.empty()) line.config.releases = Releases::Load(line.releasesFile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::unique_ptr<IStore> store;
    try {
        store = OpenStore(line.store);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "cannot open the store: %s\n", e.what());
        return 3;
    }

    ApiServer server(line.config, *store);
    int port = server.Bind();
    if (port < 0) {
        std::fprintf(stderr, "cannot listen on %s:%d\n", line.config.host.c_str(), line.config.port);
        return 4;
    }
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        spdlog::info("stopping on signal {}", received);
        server.Stop();
    });
    stopper.detach();
    // Tests started with --port 0 read the port from this line.
    std::printf("floatmere-server listening on %s:%d\n", line.config.host.c_str(), port);
    // Piped stdout is buffered, and Run would hold the line back.
    std::fflush(stdout);
    bool served = server.Run();
    return served ? 0 : 4;
}
