// floatmere-server: opens the store, binds, serves until SIGINT or SIGTERM.
#include <signal.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <cstdio>
#include <thread>

#include "server/ApiServer.h"
#include "server/LocalVerifiers.h"
#include "server/PortraitFiles.h"
#include "server/ServerCommandLine.h"

using namespace fm::server;

namespace {

// Every open connection is a descriptor; the usual soft limit of 1024 would cap them well below what
// the event loop can hold.
void RaiseDescriptorLimit() {
    // A process may raise its soft limit up to the hard one without privileges. If either call
    // fails, the old limit stays and the server starts all the same.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Pictures older servers kept inside the store become files.
void MovePortraitsOutOfTheStore(IStore& store, const std::string& folder) {
    PortraitFiles files(folder);
    int moved = store.MoveStoredPortraits([&](const std::string& owner, const std::string& type, const std::string& bytes) {
        std::string name = PortraitFiles::NameFor(owner, bytes, type == "image/png" ? "png" : "jpg");
        // The file is written before its name is returned, so the account is not pointed at a
        // picture that has yet to be saved.
        files.Save(name, bytes);
        return name;
    });
    if (moved > 0) spdlog::info("moved {} portraits from the store to {}", moved, folder);
}

}  // namespace

// The exit status tells which step failed: 2 for the releases file or building the server, 3 for
// the store, 4 for the port.
int main(int argc, char** argv) {
    auto parsed = ServerCommandLine::Parse(argc, argv);
    if (auto* status = std::get_if<int>(&parsed)) return *status;
    ServerCommandLine& line = std::get<ServerCommandLine>(parsed);

    spdlog::set_default_logger(spdlog::stderr_color_mt("server"));
    spdlog::set_level(spdlog::level::from_str(line.logLevel));
    RaiseDescriptorLimit();

    // Signals are taken by one thread with sigwait, so stopping the server happens outside a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask, so it is set before any are started below; a thread without it
    // could take the signal and end the process by default. sigwait also needs the signals
    // blocked.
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
        // Done before the server exists, so no request is served while portraits are being moved.
        MovePortraitsOutOfTheStore(*store, line.config.portraitDir);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "cannot open the store: %s\n", e.what());
        return 3;
    }

    std::unique_ptr<ApiServer> server;
    try {
        server = std::make_unique<ApiServer>(line.config, *store);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::string error;
    // Binding comes before the verifiers start, so a port already in use ends the program without
    // having launched them.
    int port = server->Bind(error);
    if (port < 0) {
        std::fprintf(stderr, "cannot listen on %s:%d: %s (is another server there?)\n", line.config.host.c_str(),
                     line.config.port, error.c_str());
        return 4;
    }
    if (line.config.rankUnverified) spdlog::warn("--rank-unverified: bests rank without their replays being played");
    // Declared after `store` and `server`, so it is destroyed before them when main returns.
    std::unique_ptr<LocalVerifiers> verifiers;
    if (line.verifiers > 0) {
        std::string program = line.verifierProgram.empty() ? LocalVerifiers::ProgramBeside("floatmere-verify") : line.verifierProgram;
        verifiers = std::make_unique<LocalVerifiers>(program, line.storeText, line.verifiers, line.logLevel);
    }
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        spdlog::info("stopping on signal {}", received);
        server->Stop();
    });
    // Detached because the thread sits in sigwait until a signal comes: joining it would hang if
    // Run returned for another reason.
    stopper.detach();
    // Tests started with --port 0 read the port from this line.
    std::printf("floatmere-server listening on %s:%d\n", line.config.host.c_str(), port);
    // Output to a pipe is buffered, and Run does not return until the server stops, so without the
    // flush a reader would wait for the port.
    std::fflush(stdout);
    server->Run();
    return 0;
}
