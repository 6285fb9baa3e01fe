#include "verify/ReplayPlay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "engine/App.h"
#include "engine/EngineModule.h"
#include "game/control/GameControl.h"

namespace fm::verify {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

// The highest score of the run: the claim must be a score a game of this replay reached, whatever the
// saved values it started from say.
class BestScoreWatch : public EngineModule {
public:
    explicit BestScoreWatch(std::int64_t& best) : best_(best) {}
    void FrameEnded(App&) override { best_ = std::max<std::int64_t>(best_, GameControl::Instance()->Score()); }

private:
    std::int64_t& best_;
};

// In the child: plays and writes {"status", "best"} to `fd`; never returns.
[[noreturn]] void PlayAndReport(const std::string& replayText, const std::filesystem::path& work, const PlayLimits& limits, int fd) {
    // A worker killed mid-job takes its game with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A sanitizer build reserves terabytes of shadow address space at start, so there the limit is left to
    // the CPU time and the frame cap.
    if (!kSanitizedBuild) {
        rlimit memory{static_cast<rlim_t>(limits.memoryMb) << 20, static_cast<rlim_t>(limits.memoryMb) << 20};
        setrlimit(RLIMIT_AS, &memory);
    }
    rlimit cpu{static_cast<rlim_t>(limits.seconds), static_cast<rlim_t>(limits.seconds + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    // The game's own log lines are the worker's noise: its verdict is what it logs.
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDOUT_FILENO), dup2(devNull, STDERR_FILENO), close(devNull);
    // No player's settings (deploy.json would put the replay online), no display, no sound device.
    setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::filesystem::path file = work / "game.replay";
    {
        std::ofstream out(file, std::ios::binary);
        out << replayText;
        if (!out) _exit(3);
    }
    std::string data = (work / "data").string(), replay = file.string();
    std::vector<std::string> args{"floatmere-verify", "--headless", "--replay", replay, "--data-dir", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    CommandLine cmd;
    if (cmd.Parse(static_cast<int>(argv.size()), argv.data())) _exit(3);
    std::int64_t best = 0;
    ProgramHooks hooks;
    hooks.beforeRun = [&best](App& app) { app.AddModule(std::make_unique<BestScoreWatch>(best)); };
    int status = RunProgram(cmd, hooks);
    std::string report = nlohmann::json{{"status", status}, {"best", best}}.dump();
    (void)!write(fd, report.data(), report.size());
    _exit(0);
}

}  // namespace

PlayOutcome PlayInChild(const std::string& replayText, const std::filesystem::path& work, const PlayLimits& limits) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {PlayOutcome::Kind::Failed, -1, "no pipe"};
    pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]), close(pipeFds[1]);
        return {PlayOutcome::Kind::Failed, -1, "cannot fork"};
    }
    if (pid == 0) {
        close(pipeFds[0]);
        PlayAndReport(replayText, work, limits, pipeFds[1]);
    }
    close(pipeFds[1]);
    std::string report;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
    bool timedOut = false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000))) <= 0) continue;
        char buffer[4096];
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the child closed its end: it ended
        // A report is one short line; anything longer is not the child's.
        if (report.size() < 4096) report.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (timedOut) return {PlayOutcome::Kind::Failed, -1, "played longer than " + std::to_string(limits.seconds) + " s"};
    if (WIFSIGNALED(status)) return {PlayOutcome::Kind::Failed, -1, "the game ended on signal " + std::to_string(WTERMSIG(status))};
    auto answer = nlohmann::json::parse(report, nullptr, false);
    if (!answer.is_object() || !answer["status"].is_number_integer() || !answer["best"].is_number_integer())
        return {PlayOutcome::Kind::Failed, -1, "the game ended without a report (exit status " + std::to_string(WEXITSTATUS(status)) + ")"};
    PlayOutcome outcome;
    outcome.best = answer["best"].get<std::int64_t>();
    outcome.kind = answer["status"].get<int>() == 0 ? PlayOutcome::Kind::SameEnd : PlayOutcome::Kind::DifferentEnd;
    return outcome;
}

}  // namespace fm::verify
