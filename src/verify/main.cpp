// floatmere-verify: takes jobs from the store's verification queue, plays each replay with the game's
// own simulation (headless, silent) and records the verdict. Any number may run, on any machine that
// reaches the store; floatmere-server --verifiers N starts some itself.
#include <signal.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/ReplayVersion.h"
#include "server/ApiContext.h"
#include "server/StoreAddress.h"
#include "server/VerifyQueue.h"
#include "verify/ReplayCheck.h"

using namespace fm;

namespace {

// The handler does nothing but set this flag, since little else is permitted inside a signal
// handler. The loop in main reads it only between rounds, so a job in hand runs through before the
// worker stops.
std::atomic<bool> stopping{false};
void OnStop(int) { stopping = true; }

}  // namespace

int main(int argc, char** argv) {
    // The process id tells workers on one machine apart; workers on different machines can share
    // an id, so there --name has to keep them unique.
    std::string store, name = "verifier-" + std::to_string(getpid()), logLevel = "info";
    double claimAfterSeconds = 30;
    verify::CheckSettings settings;
    // Set before the options are declared because the --version text uses it. CheckJob compares it
    // with each job's version and plays only on a match.
    settings.version = ReplayVersion();
    CLI::App app{"floatmere-verify: plays the replays sent with bests and records whether they prove them"};
    app.set_version_flag("--version", "floatmere-verify " + settings.version);
    app.add_option("--store", store, "sqlite:FILE, redis://HOST:PORT or redis-sentinel://HOST:PORT,.../NAME")->required();
    app.add_option("--name", name, "this worker's name in the queue (unique among the workers)")->capture_default_str();
    app.add_option("--claim-after", claimAfterSeconds, "seconds after which a job another worker took is taken over")
        ->check(CLI::Range(1.0, 3600.0))->capture_default_str();
    // The limit options write straight into settings, which CheckJob hands on to PlayInChild;
    // their defaults are those of PlayLimits.
    app.add_option("--job-seconds", settings.limits.seconds, "CPU and wall-clock seconds one replay may take")
        ->check(CLI::Range(1, 3600))->capture_default_str();
    app.add_option("--memory-mb", settings.limits.memoryMb, "memory one replay's game may use")
        ->check(CLI::Range(256, 65536))->capture_default_str();
    // At 60 frames a second the default of 648,000 frames is 3 hours and the upper bound of
    // 5,184,000 is 24. CheckJob rejects a count above the limit; one equal to it passes.
    app.add_option("--max-frames", settings.maxFrames, "frames a replay may claim, whatever its header says")
        ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{60ull * 60 * 60 * 24}))->capture_default_str();
    app.add_option("--log-level", logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}))->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version too, and exit() returns 0 for those after
        // printing. Every real parse error becomes status 2, as does a bad store address, while a
        // store that cannot be opened gives 3.
        return app.exit(e) == 0 ? 0 : 2;
    }
    std::string error;
    auto address = server::StoreAddress::Parse(store, error);
    if (!address) {
        std::fprintf(stderr, "--store %s: %s\n", store.c_str(), error.c_str());
        return 2;
    }
    spdlog::set_default_logger(spdlog::stderr_color_mt("verify"));
    spdlog::set_level(spdlog::level::from_str(logLevel));
    // Installed before the store is opened, so a stop request that arrives meanwhile is remembered
    // and the loop below never starts.
    signal(SIGINT, OnStop);
    signal(SIGTERM, OnStop);
    // A write to a connection the other end has closed then fails with an error instead of ending
    // the worker.
    signal(SIGPIPE, SIG_IGN);
    // CheckJob deletes and recreates this folder around each game, so two workers must not share
    // it.
    settings.work = std::filesystem::temp_directory_path() / ("floatmere-verify-" + std::to_string(getpid()));

    std::unique_ptr<server::IVerifyQueue> queue;
    try {
        queue = server::OpenVerifyQueue(*address);
        // CheckJob answers Unverifiable for a version other than its own, so a worker asks at its
        // start for the submissions left waiting for its version.
        if (int back = queue->Requeue(settings.version, server::SystemClockMs()))
            spdlog::info("{} submissions of version {} waited for a verifier that knows it; queued again", back, settings.version);
    } catch (const server::StoreError& e) {
        std::fprintf(stderr, "cannot open the store: %s\n", e.what());
        return 3;
    }
    // A job still being played past the time-out is taken by a second worker as well (both verdicts agree;
    // the first recorded stands), which wastes the work.
    if (claimAfterSeconds <= static_cast<double>(settings.limits.seconds))
        spdlog::warn("--claim-after {} s is not above --job-seconds {}: a job still playing may be taken by another worker too",
                     claimAfterSeconds, settings.limits.seconds);
    spdlog::info("verifier {} of version {} waiting for jobs", name, settings.version);
    // Multiplied before the cast to keep fractions: 1.5 s becomes 1500 ms.
    const auto claimAfterMs = static_cast<std::int64_t>(claimAfterSeconds * 1000);
    while (!stopping) {
        // The try sits inside the loop so that a store failure costs one round, not the worker.
        try {
            auto job = queue->Take(name, claimAfterMs, 1000);
            if (!job) continue;
            auto started = std::chrono::steady_clock::now();
            server::Verdict verdict = verify::CheckJob(*job, *queue, settings);
            // Another worker may have recorded this job first, so the log below reports the
            // verdict that stands, not the one just reached.
            server::Verdict stands = queue->Record(*job, verdict, server::SystemClockMs());
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
            // The account is logged by its public id; the replay itself never.
            if (stands.kind == server::Verdict::Kind::Rejected)
                spdlog::warn("submission {} ({} on {} by {}): rejected, {} ({} ms)", job->submissionId, job->value, job->statistic,
                             job->account, stands.reason, ms);
            else
                spdlog::info("submission {} ({} on {} by {}): {}{} ({} ms)", job->submissionId, job->value, job->statistic,
                             job->account, server::VerdictName(stands.kind), stands.reason.empty() ? "" : ", " + stands.reason, ms);
        } catch (const server::StoreError& e) {
            // The job stays with this worker's name and is taken again after the time-out.
            spdlog::error("store: {}; trying again in a second", e.what());
            // Keeps a store that is down from being asked in a tight loop; a stop request is
            // noticed after the pause.
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    std::error_code ec;
    // With the error code a failed removal does not throw, and the worker still ends with status
    // 0.
    std::filesystem::remove_all(settings.work, ec);
    spdlog::info("verifier {} stopped", name);
    return 0;
}
